#include "units/air/aircraft_looks.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "engine/audio/sound.h"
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
    heading = self().rotation();
    gear = view.part("gear");

    for (const auto* pylon : view.model().anchor_series("hardpoint")) {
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
    engine = &body.add<sound_source>(view.part("propeller0") < 0 ? "jet" : "propeller");
    engine->enabled = false;
}

void aircraft_looks::show_missile(const std::vector<int>& load) {
    for (std::size_t i = 0; i < std::min(hardpoints.size(), load.size()); ++i) {
        const auto shape = world().service<model_library>().get(entry().item->weapons[load[i]]->model);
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
    const bool rolling = mode == taxi || mode == taxi_to_shelter, flying = mode != idle && !rolling;

    entry().view->show_part(gear, !flying || mode == landing);
    entry().view->play("idle", mode == idle ? 0 : 1);
    exhausts->set_active(flying && mode != landing && mode != take_down);
    healing->set_active(mode == idle && myhealth().current_health < myhealth().max_health);
    engine->enabled = mode != idle;
    engine->volume = rolling ? 0.3f : 0.8f;
    engine->pitch = move_towards(engine->pitch, rolling ? 0.7f : 1.f, step_time / 2);
    lean(flying);
}

void aircraft_looks::lean(bool flying) {
    const quat before = std::exchange(heading, turn_toward(heading, self().rotation(), flying ? 7 : 50));
    const float turn =
        angle_delta(yaw_of(before * axis::forward), yaw_of(heading * axis::forward)) / step_time;
    const float bank = flying ? std::clamp(-turn * 0.7f, -steepest_bank, steepest_bank) : 0;
    roll += (bank - roll) * 5 * step_time;
    entry().view->self().set_rotation(heading * euler(0, 0, roll));
}

} // namespace vx
