// The named values that a shape script can use, and the arithmetic on them: `hull.x/2+0.1,0,-length`.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace vx {

// A fault in one statement. Whoever runs the statement adds the file and the line.
struct shape_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class shape_scope {
public:
    struct value {
        std::vector<float> numbers;
        std::string word; // when there are no numbers
    };

    explicit shape_scope(const shape_scope* outer = nullptr) : outer(outer) {}

    void set(std::string name, value to) { values.emplace_back(std::move(name), std::move(to)); }
    const value* find(std::string_view name) const;

    // The text with each `$name` replaced by that word.
    std::string word(std::string_view text) const;
    // These throw shape_error. One number stands for all the components of a vector.
    std::vector<float> numbers(std::string_view text) const;
    float number(std::string_view text) const;
    vec2 vector2(std::string_view text) const;
    vec3 vector3(std::string_view text) const;
    vec4 vector4(std::string_view text) const;

private:
    std::vector<float> exactly(std::size_t count, std::string_view text) const;

    const shape_scope* outer;
    std::vector<std::pair<std::string, value>> values;
};

} // namespace vx
