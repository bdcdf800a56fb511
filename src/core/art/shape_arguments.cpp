/*
 * Hands out a statement's words and options one at a time, removing what it gives, so that
 * reject_rest can complain about whatever is left. Words are taken in order and options by name.
 * Flags have to be taken before the positional words, which would otherwise swallow them.
 */
#include "core/art/shape_arguments.h"

#include <algorithm>

namespace vx {

// Words are copied with their $names replaced, but options are pointers into the statement, which
// must therefore outlive this object, as must the scope.
shape_arguments::shape_arguments(const shape_statement& statement, const shape_scope& scope) : scope(scope) {
    for (const auto& word : statement.words)
        words.push_back(scope.word(word));
    for (const auto& each : statement.options)
        options.push_back(&each);
}

bool shape_arguments::flag(std::string_view name) {
    return std::erase(words, name) > 0;
}

std::string shape_arguments::next_word() {
    if (words.empty())
        throw shape_error("a value is missing");
    std::string first = std::move(words.front());
    words.erase(words.begin());
    return first;
}

// The result points into the statement, so it survives the erase. Of two options with one name the
// first is taken, and the second stays behind for reject_rest.
const std::string* shape_arguments::option(std::string_view name) {
    const auto found = std::ranges::find(options, name, &shape_statement::option::name);
    if (found == options.end())
        return nullptr;
    const std::string* value = &(*found)->value;
    options.erase(found);
    return value;
}

float shape_arguments::number(std::string_view name, float fallback) {
    const auto* text = option(name);
    return text ? scope.number(*text) : fallback;
}

vec2 shape_arguments::vector2(std::string_view name, vec2 fallback) {
    const auto* text = option(name);
    return text ? scope.vector2(*text) : fallback;
}

vec3 shape_arguments::vector3(std::string_view name, vec3 fallback) {
    const auto* text = option(name);
    return text ? scope.vector3(*text) : fallback;
}

std::vector<vec2> shape_arguments::points() {
    std::vector<vec2> all;
    // Uses up all the words, and with fewer than two next_word throws.
    while (!words.empty() || all.size() < 2)
        all.push_back(scope.vector2(next_word()));
    return all;
}

std::vector<vec4> shape_arguments::stations() {
    std::vector<vec4> all;
    while (!words.empty() || all.size() < 2)
        all.push_back(scope.vector4(next_word()));
    return all;
}

void shape_arguments::reject_rest() const {
    if (!words.empty() || !options.empty())
        throw shape_error("\"" + (words.empty() ? options[0]->name : words[0]) + "\" means nothing here");
}

} // namespace vx
