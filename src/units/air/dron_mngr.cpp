/*
 * Sends flights of drones at a target, one drone from each muzzle point. `fire` starts the reload
 * and the routine `lunch_drons` together; the routine opens the model, calls `send_dron` at
 * intervals and closes the model again. Each drone is a body of its own that gets a `dron_move`
 * and is launched at once.
 */
#include "units/air/dron_mngr.h"

#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {

dron_mngr::definition::definition(blueprint& plan, const module_entry& module, std::string prefix)
    : weapon::definition(weapon_kind::dron, plan, module, std::move(prefix), {}), drone(module.key),
      drone_model(module.data["drone_model"].text()), time_open(module.data["time_open"].number(0)),
      time_shoot(module.data["time_shoot"].number(0.2f)), time_close(module.data["time_close"].number(0)) {
    if (!plan.models.has(drone_model))
        module.data["drone_model"].fail("there is no such model");
}

bool dron_mngr::holds_fire(const strct_obj_base& target, stealth_sight) const {
    return !chkcollide::chk_ability_can_shoot(str_detect, target);
}

void dron_mngr::fire(strct_obj_base& target) {
    // The reload counts from here, while the opening, the launches and the closing are still to
    // come.
    reload_for(str_damage.reload_time);
    court_luncher.restart(lunch_drons(target));
}

// The model opens with its animation "lunch", where it has one, and closes with it run back.
routine dron_mngr::lunch_drons(handle<strct_obj_base> target) {
    owner.view->play("lunch");
    co_await wait(rules.time_open);
    // The target may vanish during a wait, so it is tested before each drone; its loss ends the
    // launches, but the closing still follows. With four points and 0.2 seconds between them, the
    // last drone leaves 0.6 seconds after the first.
    for (int point = 0; point < nm_shoot && owner.alive() && target && target->alive(); ++point) {
        send_dron(point, *target);
        co_await wait(rules.time_shoot);
    }
    owner.view->play("lunch", -1);
    co_await wait(rules.time_close);
}

void dron_mngr::send_dron(int point, strct_obj_base& target) {
    const pose start = muzzle(point);
    // The count runs on from flight to flight, so a later drone does not take an earlier one's id.
    const std::string id = owner.uid.id + "-dron-" + std::to_string(++inm_cout_uniqid);
    auto& body = spawn_body(owner.myplctrl, owner.world().service<model_library>().get(rules.drone_model),
                            owner.myplctrl.settings.GetFloat(myfunc_helper::find_health(rules.base_key), 0),
                            made_by(owner.uid, id, unit_type::dron), start);
    auto& drone = body.self().add<dron_move>(rules.drone);
    drone.airport = owner;
    // Each creation point's take-off point lies 10 ahead of it and 6 above.
    drone.launch(target.position(), &target,
                 start.position + direction_of(flat(start.forward())) * 10.f + axis::up * 6.f);
}

} // namespace vx
