/*
 * Looks up named values through nested scopes and works out the expressions that use them. The
 * vector functions go through exactly, which asks numbers for a list, and numbers either returns a
 * named value whole or runs the calculator over the text. The calculator eats its text from the
 * front, with one method for each level of precedence, and calls back into the scope for names.
 * Faults are thrown as shape_error.
 */
#include "core/art/shape_scope.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace vx {
namespace {

std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// Recursive descent over + - * / % < > and brackets. A comparison gives 1 or 0.
class calculator {
public:
    calculator(const shape_scope& scope, std::string_view text) : scope(scope), text(text), rest(text) {}

    // Text left over after the last expression is an error, so "1,2)" fails rather than giving two
    // numbers.
    std::vector<float> list() {
        std::vector<float> all;
        do
            all.push_back(comparison());
        while (take(','));
        if (!rest.empty())
            fail();
        return all;
    }

private:
    // Comparisons do not chain: "1<2<3" stops after the first one, and list then rejects the "<3".
    float comparison() {
        const float left = sum();
        return take('<') ? left < sum() : take('>') ? left > sum() : left;
    }

    // Adding to a running total makes it work from the left: 8-3-2 is 3, not 7.
    float sum() {
        for (float total = product();;)
            if (take('+'))
                total += product();
            else if (take('-'))
                total -= product();
            else
                return total;
    }

    float product() {
        for (float total = factor();;)
            if (take('*'))
                total *= factor();
            else if (take('/'))
                total /= factor();
            else if (take('%'))
                total = std::fmod(total, factor());
            else if (std::isfinite(total))
                return total;
            else
                fail();
    }

    // The minus belongs to the factor alone, so -7%3 is fmod(-7, 3), which is -1.
    float factor() {
        if (take('-'))
            return -factor();
        if (take('(')) {
            const float inner = comparison();
            if (!take(')'))
                fail();
            return inner;
        }
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0])))
            return variable();
        float number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc())
            fail();
        rest.remove_prefix(std::size_t(end - rest.data()));
        return number;
    }

    float variable() {
        const auto name = rest.substr(0, rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"));
        rest.remove_prefix(name.size());
        const auto* found = scope.find(name);
        if (!found)
            throw shape_error("nothing is named " + quoted(name));
        // A bare name means its first component here. With hull as 2,1,3, "hull" gives 2 and
        // "hull.y" gives 1. A value that is a word has no numbers, so it fails the check below.
        std::size_t component = 0;
        if (take('.'))
            component = take('x') ? 0 : take('y') ? 1 : take('z') ? 2 : take('w') ? 3 : 4;
        if (component >= found->numbers.size())
            fail();
        return found->numbers[component];
    }

    bool take(char wanted) {
        const bool there = rest.starts_with(wanted);
        // The bool counts as 0 or 1 characters to drop.
        rest.remove_prefix(there);
        return there;
    }

    [[noreturn]] void fail() const { throw shape_error(quoted(text) + " cannot be worked out"); }

    const shape_scope& scope;
    std::string_view text, rest;
};

} // namespace

const shape_scope::value* shape_scope::find(std::string_view name) const {
    // Searched from the newest, so a later set hides an earlier one of the same name, and an inner
    // scope hides the outer.
    for (auto each = values.rbegin(); each != values.rend(); ++each)
        if (each->first == name)
            return &each->second;
    return outer ? outer->find(name) : nullptr;
}

std::string shape_scope::word(std::string_view text) const {
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos)
        return std::string(text);
    const auto after = text.substr(dollar + 1);
    // An underscore ends the name here, unlike in an expression, so with side set to left
    // "$side_wheel" becomes "left_wheel". The text after the name is expanded in turn, but the
    // inserted word is not.
    const auto name = after.substr(0, after.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
    const auto* found = find(name);
    if (!found || !found->numbers.empty())
        throw shape_error("no word is named " + quoted(name));
    return std::string(text.substr(0, dollar)) + found->word + word(after.substr(name.size()));
}

std::vector<float> shape_scope::numbers(std::string_view text) const {
    // A name on its own keeps all its components, where the calculator would give just the first.
    // With hull as 2,1,3, "hull" is three numbers but "hull/2" is the single number 1.
    if (const auto* whole = find(text); whole && !whole->numbers.empty())
        return whole->numbers;
    return calculator(*this, text).list();
}

std::vector<float> shape_scope::exactly(std::size_t count, std::string_view text) const {
    auto all = numbers(text);
    // A single number is repeated, so "1" as a vec3 is 1,1,1, while "1,2" is refused.
    if (all.size() == 1)
        all.resize(count, float(all[0]));
    if (all.size() != count)
        throw shape_error(quoted(text) + " must be " + std::to_string(count) + " number(s)");
    return all;
}

float shape_scope::number(std::string_view text) const {
    return exactly(1, text)[0];
}

vec2 shape_scope::vector2(std::string_view text) const {
    const auto all = exactly(2, text);
    return {all[0], all[1]};
}

vec3 shape_scope::vector3(std::string_view text) const {
    const auto all = exactly(3, text);
    return {all[0], all[1], all[2]};
}

vec4 shape_scope::vector4(std::string_view text) const {
    const auto all = exactly(4, text);
    return {all[0], all[1], all[2], all[3]};
}

} // namespace vx
