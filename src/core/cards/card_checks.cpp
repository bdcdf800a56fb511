/*
 * Judges whether a card may be used at a spot and on the object picked there. The chain takes a
 * card's switches and one copy's view of the spot, and stops at the first step that fails; the
 * distance and free-spot tests come in as callbacks, so they run only when the chain reaches them.
 * Beside it stand the rule for what a card picks, the box for the free-spot test and the probe
 * that tells land from sea. Nothing here keeps state between calls.
 */
#include "core/cards/card_checks.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

// The sites that are fitted out one by one, and so can be named as a card's target.
constexpr std::string_view pickable_anti_air[] = {"ir_anti_air_item", "ch_anti_air_item"};

// Gives false for a null pick and for a building without an item, so callers need no test of their
// own.
bool has_role(const strct_obj_base* picked, building_role role) {
    return picked && picked->is(unit_type::building) && picked->item && picked->item->role == role;
}

constexpr vec3 free_spot_half_size{2};

// From high over the highest hill, down through land and sea.
constexpr float probe_height = 500;

bool has_distance(const card_definition& card) {
    return card.is_distance_flag || card.is_distance_mybase || card.is_distance_obj || card.is_faraway_flag;
}

} // namespace

// The repair switch is not listed because its step runs only together with is_selector_building,
// which is. A card with every switch at its default still has a check, since it may not be used on
// the sea.
bool has_checks(const card_definition& card) {
    return card.cant_select_ground || has_distance(card) || card.is_selector_building ||
           card.is_find_production || card.is_find_anti_air || card.must_valid_pos ||
           card.must_select_enemy || !card.can_select_sea;
}

card_check failed_check(const card_definition& card, const card_spot& spot) {
    const strct_obj_base* picked = spot.picked;
    // A step on the picked object passes for one that stood on its owner's copy when it was judged there.
    const bool elsewhere = !picked && spot.picked_elsewhere;
    // Dereferences the picked object, so it may be called only after a null test.
    const auto repairable = [&] {
        return spot.repairable ? spot.repairable(*picked) : needs_repair(*picked);
    };

    if (card.cant_select_ground && spot.on_ground)
        return card_check::ground;
    // An unset callback counts as a failed test: a card with a distance switch cannot pass unless
    // the caller supplies reaches.
    if (has_distance(card) && !(spot.reaches && spot.reaches()))
        return card_check::distances;
    // A base is a building too, so it passes here unless is_cant_select_base rules it out.
    if (card.is_selector_building && !elsewhere &&
        !(picked && picked->is(unit_type::building) &&
          !(card.is_cant_select_base && has_role(picked, building_role::base))))
        return card_check::building;
    if (card.is_find_production && !elsewhere && !has_role(picked, building_role::production))
        return card_check::income;
    if (card.is_find_anti_air && !elsewhere &&
        !(picked && picked->item && std::ranges::count(pickable_anti_air, picked->item->id) > 0))
        return card_check::anti_air;
    if (card.must_valid_pos && !(spot.is_free && spot.is_free()))
        return card_check::free_spot;
    if (card.is_selector_building && card.must_not_repairing && !elsewhere && !(picked && repairable()))
        return card_check::repairable;
    if (card.must_select_enemy && !elsewhere && !(picked && picked->uid.teamtag != spot.team))
        return card_check::enemy;
    // An object picked at sea, here or on its owner's copy, lifts the ban: a ship can be a target
    // where bare water cannot.
    if (!card.can_select_sea && spot.on_sea && !picked && !elsewhere)
        return card_check::sea;
    return card_check::none;
}

// The order of the tests matters. For a card with both must_select_enemy and cant_select_navy, a
// friendly ship gives keep, because the team is tested before the kind; an enemy ship gives
// refuse.
card_pick pick_of(const card_definition& card, const strct_obj_base& found, std::string_view team) {
    const bool friendly = found.uid.teamtag == team, ship = found.is(unit_type::navy);
    if (card.must_select_enemy && friendly)
        return card_pick::keep;
    if (card.must_select_navy)
        return ship ? card_pick::take : card_pick::keep;
    if (card.cant_select_navy)
        return ship ? card_pick::refuse : card_pick::take;
    if (card.cant_select_owner_navy && friendly)
        return card_pick::keep;
    return card_pick::take;
}

bool kind_can_be_picked(const strct_obj_base& found) {
    return !(found.is(unit_type::airplane) || found.is(unit_type::dron) || found.is(unit_type::missile));
}

// The maximum is taken per component: a ring of 7 gives half sizes of 7, 2, 7, and a card without
// a ring still gets 2 each way.
box free_spot_cursor(const card_face& face, vec3 cursor) {
    return {cursor, glm::max(free_spot_half_size, vec3(face.size_action(), 0, face.size_action()))};
}

bool needs_repair(const strct_obj_base& picked) {
    return !picked.myhealth->repairing() && picked.myhealth->current_health < picked.myhealth->max_health;
}

surface_seen surface_under(world& in, vec3 point, float margin) {
    const auto under = [&](vec2 offset) {
        const ray down{vec3(point.x + offset.x, probe_height, point.z + offset.y), -axis::up};
        // The ray starts at height 500 and is 1000 long, so it reaches down to -500.
        const ray_hit hit = in.space().raycast(down, 2 * probe_height, layer::ground | layer::water);
        return surface_seen{hit && hit.shape->tag == "blocker", hit && hit.shape->tag == "waterobj"};
    };
    surface_seen seen = under({});
    // With a margin of 3 at x 10, z 20, the further rays fall at x 13 and 7, and at z 23 and 17.
    if (margin > 0)
        for (const vec2 offset : {vec2(margin, 0), vec2(-margin, 0), vec2(0, margin), vec2(0, -margin)}) {
            const surface_seen there = under(offset);
            seen.ground &= there.ground;
            seen.sea &= there.sea;
        }
    return seen;
}

} // namespace vx
