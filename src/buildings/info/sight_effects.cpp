// The cards that lift the fog of war, or draw it over the owner's buildings.
#include <algorithm>

#include "buildings/info/effects.h"
#include "core/capture/capture_point.h"
#include "core/map/battle_map.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "units/weapons/impact.h"

namespace vx::effects {
namespace {

// The ring that the player drags is the area that it gets.
card_effect reveal_at(vec3 (*place)(const card_use&), const data_node& card, blueprint& plan) {
    return {[place, time = effect_time(card, plan),
             key_shower_radius = plan.items.setting_key(card["key_size_action"])](const card_use& use) {
        shower_obj(use.player, use.by, place(use), use.player.settings.GetFloat(key_shower_radius, 0),
                   time(use));
    }};
}

vec3 nearest_flag_or_zone(const card_use& use) {
    std::vector<vec3> places;
    for (const auto& start : use.player.map.definition().starts)
        places.push_back(start.flag);
    for (const auto* zone : use.player.all_zone)
        places.push_back(zone->position());
    // The first of two as near wins; with nothing to choose, the middle of the world.
    if (places.empty())
        return {};
    return std::ranges::min(places, {},
                            [&](vec3 place) { return glm::distance(place, use.card.target_pos); });
}

} // namespace

card_effect reveal(const data_node& card, blueprint& plan) {
    return reveal_at([](const card_use& use) { return use.card.target_pos; }, card, plan);
}

card_effect reveal_landmark(const data_node& card, blueprint& plan) {
    return reveal_at(nearest_flag_or_zone, card, plan);
}

card_effect hide_buildings(const data_node& card, blueprint& plan) {
    const catalogue_entry* only = card["only"] ? &plan.items.referenced(card["only"]) : nullptr;
    return {[only, time = effect_time(card, plan)](const card_use& use) {
        for (auto* building : use.player.all_objs.buildings_of(use.by.owner))
            if (!only || building->item == only)
                building->myhide->protected_obj(time(use));
    }};
}

} // namespace vx::effects
