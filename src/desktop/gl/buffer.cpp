/*
 * Ties a vertex buffer and its layout to a vertex array, so that drawing needs only the array
 * bound. Uploads replace the whole contents.
 */
#include "desktop/gl/buffer.h"

#include <GLES3/gl3.h>

namespace vx::gl {

vertex_buffer::vertex_buffer(std::size_t stride, std::initializer_list<attribute> layout, bool per_instance) {
    // The array must be bound first, as it records the attribute settings that follow, with the
    // buffer each reads from.
    bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    GLuint location = 0;
    for (const auto& each : layout) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, each.count,
                              each.of == attribute::type::floats ? GL_FLOAT : GL_UNSIGNED_BYTE,
                              each.of == attribute::type::unit_bytes, GLsizei(stride),
                              reinterpret_cast<const void*>(each.offset));
        // As a divisor, true is 1, one record per instance, and false is 0, one per vertex.
        glVertexAttribDivisor(location++, per_instance);
    }
}

void vertex_buffer::upload_bytes(std::span<const std::byte> bytes, bool changes_often) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes.size()), bytes.data(),
                 changes_often ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

void vertex_buffer::upload_indices(std::span<const std::uint32_t> list) {
    // The index buffer's binding belongs to the bound vertex array, unlike that of
    // GL_ARRAY_BUFFER.
    bind();
    indices = name(name::kind::buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.size_bytes()), list.data(), GL_STATIC_DRAW);
}

void vertex_buffer::bind() const {
    glBindVertexArray(array);
}

} // namespace vx::gl
