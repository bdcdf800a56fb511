/*
 * Shows the state of an aircraft without changing it: each fixed step reads the mode, speed,
 * health and requested roll, and sets the parts, effects and bank to match. The weapons work the
 * other way, as air_craft calls show_missile when it is armed and turn_off at each release. The
 * aircraft must be there before awake, which looks it up once and keeps the pointer.
 */
#include "units/air/aircraft_looks.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/air/air_craft.h"
#include "units/air/air_unit.h"
#include "units/air/aircraft_load.h"

namespace vx {
namespace {

constexpr float weapon_scale = 0.75f, steepest_bank = 30;

} // namespace

void aircraft_looks::awake() {
    aircraft = get<air_craft>();
    const model_view& view = *entry().view;
    object& body = view.self();
    gear = view.part("gear");

    for (const auto* pylon : view.model().anchor_series("hardpoint")) {
        // The setting may allow fewer weapons than the model has anchors; the anchors left over
        // stay empty.
        if (int(hardpoints.size()) == hardpoint_count(settings(), *entry().item))
            break;
        object& hung = *hardpoints.emplace_back(&body.create_child("weapon"));
        hung.set_local_pose(pylon->rest);
        hung.set_local_scale(vec3(weapon_scale));
    }

    exhausts = &body.create_child("exhausts");
    exhausts->set_active(false);
    for (const auto* exhaust : view.model().anchor_series("exhaust"))
        exhausts->add<effect_emitter>("jet_trail", exhaust->rest.position);
    healing = &body.create_child("healing");
    healing->set_active(false);
    healing->add<effect_emitter>("repair", axis::up, 1.5f);
}

void aircraft_looks::show_missile(const std::vector<int>& load) {
    // Bounded by both sizes, since the load can be longer than the list of anchors.
    for (std::size_t i = 0; i < std::min(hardpoints.size(), load.size()); ++i) {
        const auto shape = world().service<model_library>().get(entry().item->weapons[load[i]]->model);
        // A hardpoint gets its view the first time it is armed and later only swaps the model.
        if (auto* shown = hardpoints[i]->get<model_view>())
            shown->set_model(shape);
        else
            hardpoints[i]->add<model_view>(shape).trim = entry().view->trim;
        hardpoints[i]->set_active(true);
    }
}

// A server may arm it with more weapons than its model shows.
void aircraft_looks::turn_off(int hardpoint) {
    if (std::size_t(hardpoint) < hardpoints.size())
        hardpoints[hardpoint]->set_active(false);
}

void aircraft_looks::fixed_update() {
    using enum mode_plane;
    const mode_plane mode = aircraft->mymode;
    // Everything but idle and the two taxi modes counts as flying, take_down included.
    const bool rolling = mode == taxi || mode == taxi_to_shelter, flying = mode != idle && !rolling;

    entry().view->show_part(gear, !flying || mode == landing);
    entry().view->play("idle", mode == idle ? 0 : 1);
    // The speed has to exceed speed_taxi, so the engines stay dark while it taxis at 1 and light
    // up for the take-off run at 5.
    exhausts->set_active(mode != idle && mode != take_down && aircraft->current_speed() > speed_taxi);
    healing->set_active(mode == idle && myhealth().current_health < myhealth().max_health);
    lean();
}

// Banking, it rolls by its heading error up to 30 degrees, the same way whichever way it turns; levelling,
// it rolls back towards upright by a share of the way a step.
void aircraft_looks::lean() {
    using enum air_craft::roll_step;
    switch (aircraft->roll_asked) {
    case bank:
        // An error of 50 or -50 degrees gives a roll of -30, one of 12 gives -12.
        roll = -std::min(std::abs(aircraft->heading_error), steepest_bank);
        break;
    case level:
        // With a step of 0.02 s and a rate of 3, 6% of the roll goes each step, so 30 becomes
        // 28.2. The clamp keeps a long step from rolling past upright.
        roll -= roll * std::clamp(step_time * aircraft_turn_rate, 0.f, 1.f);
        break;
    case keep:
        return;
    }
    // Turns the view's object alone; the heading that the aircraft flies by is untouched.
    entry().view->self().set_local_rotation(euler(0, 0, roll));
}

} // namespace vx
