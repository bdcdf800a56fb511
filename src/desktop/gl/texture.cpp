/*
 * Creates 2D textures from a table of formats, and fills, filters and binds them. GL calls here
 * act on whatever texture is bound to the active unit, so each change binds its own first, and
 * leaves unit 0 active with that texture on it.
 */
#include "desktop/gl/texture.h"

#include <GLES3/gl3.h>

namespace vx::gl {
namespace {

// In the order of `format`.
constexpr struct {
    GLint stored;
    GLenum channels, type;
} formats[] = {{GL_R8, GL_RED, GL_UNSIGNED_BYTE},
               {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
               {GL_R16F, GL_RED, GL_FLOAT},
               {GL_RGBA32F, GL_RGBA, GL_FLOAT},
               {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}};

void set(GLenum first, GLenum second, GLint value) {
    glTexParameteri(GL_TEXTURE_2D, first, value);
    glTexParameteri(GL_TEXTURE_2D, second, value);
}

} // namespace

texture::texture(glm::ivec2 size, format of, const void* pixels)
    : held(name::kind::texture), extent(size), layout(of) {
    const auto& as = formats[int(of)];
    bind();
    // Rows come without padding. Under GL's default alignment of 4, a grey picture 5 wide would be
    // read at 8 bytes a row. The setting is global, and `write` relies on it too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, as.stored, size.x, size.y, 0, as.channels, as.type, pixels);
    set(GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, of == format::floats ? GL_NEAREST : GL_LINEAR);
    set(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (of == format::depth)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

void texture::write(glm::ivec2 corner, glm::ivec2 size, const void* pixels) {
    const auto& as = formats[int(layout)];
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, as.channels, as.type, pixels);
}

void texture::repeat() {
    bind();
    set(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void texture::make_mipmaps() {
    bind();
    glGenerateMipmap(GL_TEXTURE_2D);
    // Without this the smaller levels would go unread.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, held);
}

} // namespace vx::gl
