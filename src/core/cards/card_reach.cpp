/*
 * Collects the distance tests that a card has switched on, possibly none, and measures a point
 * against one test at a time, leaving it to the caller to combine the results.
 */
#include "core/cards/card_reach.h"

namespace vx {

std::vector<reach_test> reach_tests(const card_definition& card, vec3 flag, const vec3* base, vec3 pos_obj) {
    std::vector<reach_test> tests;
    if (card.is_distance_flag)
        tests.push_back({flag, card.distance_flag});
    if (base && card.is_distance_mybase)
        tests.push_back({*base, card.distance_mybase, false, true});
    if (card.is_distance_obj)
        tests.push_back({pos_obj, card.distance_obj, false, true});
    if (card.is_faraway_flag)
        tests.push_back({flag, card.distance_far_away, true});
    return tests;
}

bool passes(const reach_test& test, vec3 point, float slack) {
    const float distance = glm::distance(point, test.center);
    // With radius 10 and slack 0.5, a near test passes up to 10.5 and a far-away test from 9.5.
    return test.at_least ? distance >= test.radius - slack : distance <= test.radius + slack;
}

} // namespace vx
