// How far a card reaches. The owner's game tests it under the finger, a computer player before it aims, and
// every other copy again on the command that it hears.
#pragma once

#include <vector>

#include "core/cards/card_definition.h"
#include "engine/space/geometry.h"

namespace vx {

// The cursor stands this high over the ground, and the distances are measured from it.
inline constexpr float card_cursor_height = 0.5f;

// One of a card's distance tests: within `radius` of `center`, or, for the far-away test, at least that far.
struct reach_test {
    vec3 center;
    float radius;
    bool at_least = false;
    // The centre is a unit or an object that may stand a little apart on each copy; the flag does not.
    bool moves = false;
};

// The tests that the card has, in the order that its owner's game draws them: within its distance of the
// owner's flag, of the executing object (when there is one) and of its object-distance centre, and at least
// its far-away distance from the flag, each as its switch asks.
std::vector<reach_test> reach_tests(const card_definition& card, vec3 flag, const vec3* base, vec3 pos_obj);
// `slack` widens the test by that much.
bool passes(const reach_test& test, vec3 point, float slack = 0);

} // namespace vx
