/*
 * Judges, at each step of a drag, where a card points and whether it may be used there. trace
 * first finds the spot on land or water, then the object if the card is a selector, and last runs
 * the card's own checks on both. What a ray misses is not cleared: the spot, its two flags and the
 * picked object stay as the last hit left them. The result is left in the public fields for the
 * owner of the drag to read.
 */
#include "battleui/cards/card_aim.h"

#include <algorithm>

#include "core/cards/card_checks.h"
#include "core/cards/card_holder.h"
#include "core/cards/card_reach.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float ground_reach = 800, pick_reach = 1800;

bool can_be_picked(const strct_obj_base& candidate) {
    return kind_can_be_picked(candidate) && candidate.alive() && !candidate.myhide->hide &&
           !candidate.myhide->hide_protected;
}

} // namespace

void card_aim::trace(const ray& sight) {
    trace_cursor(sight);
    const bool pickable = !face.card.is_selector || trace_select_object(sight);
    // This verdict is provisional: ChkSendData replaces it if the card has checks. Those read
    // cursor_position, which needs a spot, so they wait until there is one.
    can_use = pickable && target_pos;
    if (target_pos)
        ChkSendData();
}

void card_aim::trace_cursor(const ray& sight) {
    if (const auto hit = player.world().space().raycast(sight, ground_reach, layer::ground | layer::water)) {
        select_sea = hit.shape->tag == "waterobj";
        select_ground = hit.shape->tag == "blocker";
        target_pos = hit.point;
    }
}

bool card_aim::trace_select_object(const ray& sight) {
    const card_definition& card = face.card;
    const auto hit = player.world().space().raycast(sight, pick_reach);
    // Pointing at nothing is no refusal, and an earlier pick stays.
    if (!hit)
        return true;
    auto* found = strct_obj_base::of(*hit.shape);
    if (!found || !can_be_picked(*found)) {
        selected_obj = nullptr;
        return true;
    }

    // Only a refusal fails the trace. Both a refusal and an object that cannot be picked drop the
    // earlier pick, while keep leaves it.
    switch (pick_of(card, *found, player.match.team_tag)) {
    case card_pick::take:
        selected_obj = found;
        return true;
    case card_pick::keep:
        return true;
    case card_pick::refuse:
        selected_obj = nullptr;
        return false;
    }
    return true;
}

void card_aim::ChkSendData() {
    // The last two are handed over as calls, so distances and free ground are measured only when
    // failed_check asks for them. The circle moves only then, too.
    const card_spot spot{.on_ground = select_ground,
                         .on_sea = select_sea,
                         .picked = selected_obj.get(),
                         .team = player.match.team_tag,
                         .reaches = [this] { return chk_all_distance_mode(); },
                         .is_free = [this] { return chk_valid_pos(); }};
    // A step that is switched off leaves the pick's verdict standing.
    if (has_checks(face.card))
        can_use = failed_check(face.card, spot) == card_check::none;
}

// Each test moves the circle onto its own centre. It has the radius of the distance to the executing object
// when the card has that test, else the test's own distance.
bool card_aim::chk_all_distance_mode() {
    const card_definition& card = face.card;
    const vec3 cursor = cursor_position(), flag = player.flag_of(player.match.mynetid);
    const vec3 base = face.mybase ? face.mybase->position() : vec3{};
    bool passed = true;
    for (const reach_test& test : reach_tests(card, flag, face.mybase ? &base : nullptr, face.pos_obj)) {
        // No early exit, so that the circle reaches the last limit even after a failure. passed
        // gathers the results: if the first test fails and the second holds, the circle ends on
        // the second centre, marked as failed. A least distance draws no circle of its own and
        // only updates the mark of one that exists.
        passed &= passes(test, cursor);
        if (!test.at_least)
            circle = {test.center,
                      face.mybase && card.is_distance_mybase ? card.distance_mybase : test.radius, passed};
        else if (circle)
            circle->passed = passed;
    }
    return passed;
}

bool card_aim::chk_valid_pos() const {
    return !build_rules(player, player.match.mynetid).spot_taken(free_spot_cursor(face, cursor_position()));
}

} // namespace vx
