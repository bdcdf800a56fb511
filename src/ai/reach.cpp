/*
 * Answers how far a unit's weapons reach and what they can hit, from the settings for a unit still
 * in the catalogue and from its armament for one in play. press_attack builds on this to choose
 * between closing in and attacking.
 */
#include "ai/reach.h"

#include "ai/ai_seat.h"
#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "units/unit_core.h"
#include "units/weapons/armament.h"

namespace vx {

// Modules marked "inc" do not count, and a module without the setting counts as unable.
bool can_attack_buildings(const catalogue_entry& unit, const safeCalculator& settings) {
    return std::ranges::any_of(unit.modules, [&](const module_entry& each) {
        return each.word != "inc" && settings.GetBool(myfunc_helper::find_detect_building(each.key), false);
    });
}

float longest_range(const catalogue_entry& unit, const safeCalculator& settings) {
    float range = 0;
    for (const module_entry& each : unit.modules)
        range = std::max(range, settings.GetFloat(myfunc_helper::find_range(each.key), 0));
    return range;
}

// Takes the longest among the weapons that detect this kind, so a unit without armament gives 0.
float reach_against(const strct_obj_base& unit, unit_type kind) {
    float reach = 0;
    if (const auto* arms = unit.get<armament>())
        for (const auto& each : arms->weapons())
            if (myfunc_helper::detects(kind, each->str_detect))
                reach = std::max(reach, each->str_detect.detect_range);
    return reach;
}

void press_attack(ai_seat& seat, strct_obj_base& unit, strct_obj_base& target) {
    // An attack order stops at the range of the unit's longest weapon, which may not be the one for this
    // target.
    const float distance = target.mybox->distance(unit.position());
    const float stops_at =
        seat.player.settings.GetFloat(myfunc_helper::find_attack_range(unit.item->base_key), 0);
    const auto* arms = unit.get<armament>();
    // With an attack range of 100 but a reach of 40 against this target, a unit 70 away would halt
    // without being able to hit, so it is moved closer first. Units that explode themselves skip
    // this and get the plain attack order.
    if (distance <= stops_at && distance > reach_against(unit, target.uid.mytype) &&
        !arms->has(weapon_kind::self_explode))
        return seat.order_move(unit, flat(target.position()));

    // A unit already attacking this target gets no new order, which is what makes it fine to call
    // this every turn.
    const auto* core = unit.get<unit_core>();
    if (!core || !core->attacking() || core->enemy_target != &target)
        seat.order_attack(unit, target);
}

} // namespace vx
