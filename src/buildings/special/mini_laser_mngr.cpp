/*
 * Gives a building a small laser that looks for enemies by itself. Once the owner has the upgrade,
 * active_all_laser_dron() mounts the model, makes the weapon and starts a timer; chk() then offers
 * targets twice a second, and fixed_update() drives the weapon between those checks. A non-null
 * laser is the mark that all this has been done.
 */
#include "buildings/special/mini_laser_mngr.h"

#include "buildings/card_building.h"
#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "units/weapons/armament.h"

namespace vx {

mini_laser_mngr::definition::definition(blueprint& plan, const module_entry& module) {
    // The muzzle is on the laser's own model, so the building's must not be asked for it.
    blueprint own_model(plan.item, plan.items, plan.models, plan.card_templates);
    laser = std::make_unique<instant_weapon::definition>(weapon_kind::laser, own_model, module, "antiair");
}

void mini_laser_mngr::start() {
    if (myplctrl().data_saver(myuid().owner).all_building_antiair)
        active_all_laser_dron();
}

void mini_laser_mngr::active_all_laser_dron() {
    // A second call would mount another model and start another timer.
    if (active())
        return;

    // On the front corner of the yard, where the camera sees it.
    const box& ground = entry().view->model().bounds;
    mount = myhide().model().create_child("mini_laser");
    // Stands 0.6 inside the edges at +x and -z: half sizes of 4 and 3 around a centre at zero give
    // x 3.4 and z -2.4.
    mount->set_local_position(flat(ground.center) +
                              vec3(ground.half_size.x - 0.6f, 0.1f, 0.6f - ground.half_size.z));
    mount->set_local_scale(vec3(1.8f));
    auto& view = mount->add<model_view>(world().service<model_library>().get("mini_laser"));
    view.trim = entry().view->trim;
    view.skin = entry().view->skin;

    laser = rules.laser->make(entry());
    laser->mount_on(*rules.laser, view);
    radar_range = settings().GetFloat(myfunc_helper::find_radar_range(rules.laser->base_key), 0);
    invoke_repeating(0.5s, 0.5s, [this] { chk(); });
}

void mini_laser_mngr::chk() {
    // A disabled building offers no new targets, but fixed_update() still drives a laser that is
    // not idle.
    if (const auto* building = get<card_building>(); building && building->disable_period)
        return;
    scan_for_enemies(entry(), radar_range, found);
    // Goes through the contacts in the order of the scan and stops at the first that the laser
    // takes.
    for (const contact& each : found)
        if (laser->offer(nullptr, strct_obj_base::of(*each.shape), each.distance, {}))
            break;
}

void mini_laser_mngr::fixed_update() {
    if (laser && !laser->idle())
        laser->control();
}

} // namespace vx
