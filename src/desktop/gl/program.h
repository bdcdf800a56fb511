// A linked pair of shaders.
#pragma once

#include <string_view>

#include "desktop/gl/name.h"
#include "engine/math.h"

namespace vx::gl {

class program {
public:
    // The sources come without their #version and precision lines. Throws std::runtime_error with the
    // compiler's messages.
    program(std::string_view vertex, std::string_view fragment);

    void use() const;
    // These act on the program in use. A uniform that the shaders do not have is ignored.
    void set(const char* uniform, int value) const;
    void set(const char* uniform, float value) const;
    void set(const char* uniform, vec2 value) const;
    void set(const char* uniform, vec3 value) const;
    void set(const char* uniform, vec4 value) const;
    void set(const char* uniform, const mat4& value) const;

private:
    name linked{name::kind::program};
};

} // namespace vx::gl
