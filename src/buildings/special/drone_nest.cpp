/*
 * Runs two endless routines that share `racked`: `fill_rack` adds one drone for each period, and
 * `hunt` spends them on a target that it looks for every second. Both do nothing while the nest is
 * unbuilt or disabled.
 */
#include "buildings/special/drone_nest.h"

#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "units/air/dron_move.h"
#include "units/weapons/armament.h"

namespace vx {

drone_nest::definition::definition(blueprint& plan)
    : card_building::definition(plan), drone(plan.items.referenced(plan.item.data["drone"])),
      rack_size(plan.item.data["rack_size"].integer()), range(plan.item.data["range"].number()),
      key_create_time(plan.items.setting_key(plan.item.data["key_create_time"])),
      key_reload_time(plan.items.setting_key(plan.item.data["key_reload_time"])) {
    // Anchors are numbered from 0, so a rack of 4 needs "dron3". Only the last is asked for.
    plan.needs_anchor("dron" + std::to_string(rack_size - 1));
}

void drone_nest::on_created() {
    run(fill_rack());
    run(hunt());
}

void drone_nest::on_selected() {
    show_range(entry(), rules.range);
}

routine drone_nest::fill_rack() {
    for (;;) {
        // A period that ends with the rack full or the nest disabled is lost, not saved up.
        co_await wait(seconds(settings().GetFloat(rules.key_create_time, 0)));
        if (working() && racked < rules.rack_size)
            ++racked;
    }
}

routine drone_nest::hunt() {
    for (;;) {
        co_await wait(1s);
        const handle<strct_obj_base> target = working() && racked > 0 ? nearest_target() : nullptr;
        if (!target)
            continue;
        myhide().show_self();
        // The target is tested again before each drone, so those left when it dies stay in the
        // rack for the next hunt.
        while (racked > 0 && target && target->alive()) {
            // The count falls first and then names the place: 3 racked drones leave from "dron2",
            // "dron1" and "dron0".
            const vec3 place = entry().view->anchor_pose("dron" + std::to_string(--racked)).position;
            const pose at{place, look_rotation(flat(target->position() - place))};
            create_drone(entry(), rules.drone, {}, at).launch(target->position(), target.get());
            co_await wait(0.3s);
        }
        co_await wait(seconds(settings().GetFloat(rules.key_reload_time, 0)));
    }
}

// Returns the first contact that fits, so the choice rests on the order of the scan.
strct_obj_base* drone_nest::nearest_target() {
    scan_for_enemies(entry(), rules.range, found);
    for (const contact& each : found) {
        auto* enemy = strct_obj_base::of(*each.shape);
        const bool on_the_surface =
            enemy->is(unit_type::building) || enemy->is(unit_type::ground_unit) || enemy->is(unit_type::navy);
        if (on_the_surface && !enemy->myhide->hide_protected)
            return enemy;
    }
    return nullptr;
}

} // namespace vx
