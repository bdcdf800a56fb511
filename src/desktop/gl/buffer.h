// Vertices on the graphics card, with their layout and, if wanted, indices.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "desktop/gl/name.h"

namespace vx::gl {

struct attribute {
    enum class type { floats, unit_bytes, bytes }; // unit bytes read as 0 to 1

    int count;
    std::size_t offset;
    type of = type::floats;
};

class vertex_buffer {
public:
    // Attributes take the locations 0, 1, 2... With `per_instance`, each record is one instance and the
    // shader makes its corners from gl_VertexID.
    vertex_buffer(std::size_t stride, std::initializer_list<attribute> layout, bool per_instance = false);

    template <class Range>
    void upload(const Range& records, bool changes_often = true) {
        upload_bytes(std::as_bytes(std::span(records)), changes_often);
    }
    void upload_indices(std::span<const std::uint32_t> list);
    void bind() const;

private:
    void upload_bytes(std::span<const std::byte> bytes, bool changes_often);

    name array{name::kind::vertex_array}, vertices{name::kind::buffer}, indices;
};

} // namespace vx::gl
