// Owns the name of one OpenGL object.
#pragma once

#include <utility>

namespace vx::gl {

// Declaring the moves rules out copies, so no two owners delete the same object.
class name {
public:
    enum class kind { buffer, vertex_array, texture, renderbuffer, framebuffer, program };

    name() = default;
    explicit name(kind of);
    name(name&& other) noexcept : of(other.of), id(std::exchange(other.id, 0)) {}
    // The old object passes to `other`, whose destructor deletes it.
    name& operator=(name&& other) noexcept {
        std::swap(of, other.of);
        std::swap(id, other.id);
        return *this;
    }
    ~name();

    operator unsigned() const { return id; }

private:
    kind of{};
    unsigned id = 0;
};

} // namespace vx::gl
