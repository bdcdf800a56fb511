// The words and options of one statement of a shape script, worked out in a scope. Whatever is never
// asked for is a mistake in the script.
#pragma once

#include "core/art/shape_scope.h"
#include "core/art/shape_script.h"

namespace vx {

class shape_arguments {
public:
    shape_arguments(const shape_statement& statement, const shape_scope& scope);

    const shape_scope& scope;
    // The words that nothing has taken yet.
    std::vector<std::string> words;

    // Each of these takes what it gives.
    bool flag(std::string_view name);
    std::string next_word();
    const std::string* option(std::string_view name);
    float number(std::string_view name, float fallback);
    vec2 vector2(std::string_view name, vec2 fallback);
    vec3 vector3(std::string_view name, vec3 fallback);
    std::vector<vec2> points();
    std::vector<vec4> stations();

    void reject_rest() const;

private:
    std::vector<const shape_statement::option*> options;
};

} // namespace vx
