// The cards that harm an enemy or switch its buildings off.
#include <algorithm>

#include "buildings/info/bomb_planet.h"
#include "buildings/info/effects.h"
#include "core/map/battle_map.h"
#include "core/messages.h"
#include "core/objects/blueprint.h"
#include "core/objects/chkcollide.h"
#include "core/objects/health.h"
#include "core/objects/looks.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "units/air/dron_move.h"

namespace vx::effects {
namespace {

constexpr float hijack_height = 15;

// The first of two as near wins; with no flag, the middle of the world.
vec3 find_near_flag(const card_use& use) {
    const auto& starts = use.player.map.definition().starts;
    // `min_element` gives the end of an empty range, which must not be read, so a map without
    // starts has to return first.
    if (starts.empty())
        return {};
    // Near is measured from the card's building, not from the point that the card aims at.
    const auto away = [&](const auto& start) { return glm::distance(start.flag, use.site.position()); };
    return flat(std::ranges::min_element(starts, {}, away)->flag);
}

void switch_off(strct_obj_base& building, seconds time) {
    building.self().send(msg::disable_for_time{time});
}

} // namespace

// The card's time field is read once, at load, but the seconds are worked out at each use.
card_effect disable(const data_node& card, blueprint& plan) {
    return {[time = effect_time(card, plan)](const card_use& use) {
        if (!use.target)
            return;
        switch_off(*use.target, time(use));
    }};
}

card_effect blackout(const data_node& card, blueprint& plan) {
    // Names are resolved to entries at load, so the test in play only compares pointers. An empty
    // list spares nothing.
    std::vector<const catalogue_entry*> spared;
    for (const auto& each : card["spares"].items())
        spared.push_back(&plan.items.referenced(each));
    return {[spared, time = effect_time(card, plan),
             key_radius = plan.items.setting_key(card["key_size_action"])](const card_use& use) {
        const vec3 at = use.card.target_pos;
        // Read at each use, so the area follows the settings of the match; 0 is the fallback.
        const float radius = use.player.settings.GetFloat(key_radius, 0);
        // An anti-air site not spared (`HasAntiAirComponent`).
        for (auto* each : use.player.all_objs.buildings())
            if (each->team != use.site.team && each->alive() && each->item->role == building_role::antiair &&
                !std::ranges::count(spared, each->item) && chkcollide::IsColliding(at, *each->mybox, radius))
                switch_off(*each, time(use));
    }};
}

card_effect cyber_attack(const data_node&, blueprint&) {
    return {[](const card_use& use) {
        if (!use.target)
            return;
        use.target->myhealth->cyber_attack();
        // The `false` lifts the limit to what the player sees, so the sparks also show over a
        // building hidden on this copy.
        show_popup(*use.target, "sparks", false, rgb(0xff5040));
    }};
}

// The bomb sits on a child object of the target, not of the card's building, and names that
// building as its maker. Its damage travels as a key, not as a number.
card_effect time_bomb(const data_node& card, blueprint& plan) {
    return {
        [time = effect_time(card, plan), base_key_damage = card["damage_set"].text()](const card_use& use) {
            // Nothing that nobody owns takes a bomb.
            if (use.target && !use.target->uid.owner.empty())
                use.target->self()
                    .create_child("time_bomb")
                    .add<bomb_planet>(*use.target, made_by(use.by), time(use), base_key_damage);
        }};
}

card_effect launch_drone(const data_node& card, blueprint& plan) {
    const catalogue_entry* drone = &plan.items.referenced(card["drone"]);
    // A wrong kind is refused while loading, so the launch can pass the entry on without testing
    // it.
    if (drone->kind != entry_kind::drone)
        card["drone"].fail("is not a drone");
    const std::string pad = card["from"].text("");
    if (!pad.empty())
        plan.needs_anchor(pad);

    // There are two ways to start. With `from`, the drone appears 0.5 above that anchor. Without
    // it, it appears 15 above the flag nearest to the site, and only then is the start point
    // handed to `launch` as well.
    const auto launch = [drone, pad](const card_use& use) {
        const vec3 goal = use.card.target_pos;
        const vec3 start = pad.empty() ? find_near_flag(use) + axis::up * hijack_height
                                       : use.site.view->anchor_pose(pad).position + axis::up * 0.5f;
        // The direction is flattened first, so a drone that starts 15 up does not begin with its
        // nose tipped towards the goal.
        const pose at{start, look_rotation(flat(goal - start))};
        // The drone takes its health, speed and damage from its own entry as it is made (`set_dron_ability`).
        create_drone(use.site, *drone, use.card.created_uid, at)
            .launch(goal, use.target, pad.empty() ? std::optional(start) : std::nullopt);
    };
    // An id already in play is refused, so one card cannot make two drones.
    return {launch,
            [](const card_use& use) { return !use.player.all_objs.find_obj_with_id(use.card.created_uid); }};
}

} // namespace vx::effects
