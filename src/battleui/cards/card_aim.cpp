#include "battleui/cards/card_aim.h"

#include <algorithm>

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
constexpr vec3 free_spot_half_size{2};
// The sites that are fitted out one by one, and so can be named as a card's target.
constexpr std::string_view pickable_anti_air[] = {"ir_anti_air_item", "ch_anti_air_item"};

bool can_be_picked(const strct_obj_base& candidate) {
    const bool flies = candidate.is(unit_type::airplane) || candidate.is(unit_type::dron) ||
                       candidate.is(unit_type::missile);
    return !flies && candidate.alive() && !candidate.myhide->hide && !candidate.myhide->hide_protected;
}

bool has_role(const strct_obj_base* picked, building_role role) {
    return picked && picked->is(unit_type::building) && picked->item && picked->item->role == role;
}

bool needs_repair(const strct_obj_base& picked) {
    return !picked.myhealth->repairing() && picked.myhealth->current_health < picked.myhealth->max_health;
}

} // namespace

void card_aim::trace(const ray& sight) {
    trace_cursor(sight);
    const bool pickable = !face.card.is_selector || trace_select_object(sight);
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
    if (!hit)
        return true;
    auto* found = strct_obj_base::of(*hit.shape);
    if (!found || !can_be_picked(*found)) {
        selected_obj = nullptr;
        return true;
    }

    const bool friendly = found->uid.teamtag == player.match.team_tag, ship = found->is(unit_type::navy);
    if (card.must_select_enemy && friendly)
        return true;
    if (card.must_select_navy) {
        if (ship)
            selected_obj = found;
    } else if (card.cant_select_navy) {
        selected_obj = ship ? nullptr : found;
        return !ship;
    } else if (!card.cant_select_owner_navy || !friendly) {
        selected_obj = found;
    }
    return true;
}

void card_aim::ChkSendData() {
    const card_definition& card = face.card;
    const strct_obj_base* picked = selected_obj.get();
    const bool has_distance =
        card.is_distance_flag || card.is_distance_mybase || card.is_distance_obj || card.is_faraway_flag;

    const struct {
        bool switched_on, passes;
    } chain[] = {
        {card.cant_select_ground, !select_ground},
        {has_distance, chk_all_distance_mode()},
        {card.is_selector_building, picked && picked->is(unit_type::building) &&
                                        !(card.is_cant_select_base && has_role(picked, building_role::base))},
        {card.is_find_production, has_role(picked, building_role::production)},
        {card.is_find_anti_air,
         picked && picked->item && std::ranges::count(pickable_anti_air, picked->item->id) > 0},
        {card.must_valid_pos, card.must_valid_pos && chk_valid_pos()},
        {card.is_selector_building && card.must_not_repairing, picked && needs_repair(*picked)},
        {card.must_select_enemy, picked && picked->uid.teamtag != player.match.team_tag},
        {!card.can_select_sea, !select_sea || picked},
    };
    for (const auto& step : chain)
        if (step.switched_on && !(can_use = step.passes))
            return;
}

// Each test moves the circle onto its own centre. It has the radius of the distance to the executing object
// when the card has that test, else the test's own distance.
bool card_aim::chk_all_distance_mode() {
    const card_definition& card = face.card;
    const vec3 cursor = cursor_position(), flag = player.flag_of(player.match.mynetid);
    const vec3 base = face.mybase ? face.mybase->position() : vec3{};
    bool passed = true;
    for (const reach_test& test : reach_tests(card, flag, face.mybase ? &base : nullptr, face.pos_obj)) {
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
    const vec3 half_size = glm::max(free_spot_half_size, vec3(face.size_action(), 0, face.size_action()));
    return !build_rules(player, player.match.mynetid).near({cursor_position(), half_size});
}

} // namespace vx
