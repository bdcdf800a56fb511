// The aircraft's load, its release, and the stealth and flares that keep it alive.

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/chkcollide.h"
#include "core/objects/health.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/graphics/model_view.h"
#include "units/air/air_craft.h"
#include "units/air/aircraft_looks.h"
#include "units/weapons/impact.h"
#include "units/weapons/missile_move.h"

namespace vx {

void air_craft::rearm(std::vector<int> missiles) {
    load = std::move(missiles);
    if (looks)
        looks->show_missile(load);
}

void air_craft::set_airplane_ability() {
    figures = weapon().figures();
    health& state = myhealth();
    state.current_health =
        std::min(figures.max_health,
                 chkcollide::set_new_health(state.current_health, state.max_health, figures.max_health));
    state.max_health = figures.max_health;
    state.refresh_looks();
}

routine air_craft::release_missiles() {
    for (int hardpoint = 0; hardpoint < int(load.size()); ++hardpoint) {
        release(hardpoint);
        co_await wait(0.1s);
    }
}

// On the owner's copy a weapon whose stock has run out gives way to weapon 0 on its hardpoint. Only its look
// changes: the missile flies as the other copies' does, each with its share of the aircraft's damage, so
// that every copy hits alike.
void air_craft::release(int hardpoint) {
    const aircraft_weapon fired = weapon(hardpoint);
    if (!client() && !fired.spends_no_stock()) {
        if (fired.stock() <= 0)
            load[hardpoint] = 0;
        else
            myplctrl().reduce_safe_airplane_missile(fired.item().stock_key);
    }
    const catalogue_entry* shown = &weapon(hardpoint).item();

    const auto* pylon = entry().view->model().find_anchor("hardpoint" + std::to_string(hardpoint));
    const pose from = self().world_pose() * pylon->rest;
    launch_missile(myplctrl(), {.by = made_by(myuid()),
                                .start = from,
                                .model = shown->model,
                                .target_point = target_bomb,
                                .obj_follower = target_obj ? &target_obj->self() : nullptr,
                                .str_power_damage =
                                    myfunc_helper::hydra_set_dmg(figures.str_power_dmg, float(load.size())),
                                .speed = 60,
                                .tmpspeed = speed,
                                .rot_speed = 60,
                                .is_hydra = fired.item().is_like("rocket_pod")});
    play_sound(world(), "rocket", from.position);
    if (looks)
        looks->turn_off(hardpoint);
}

// What it loses in stealth it gets back as one burst of flares.
void air_craft::end_stealth() {
    is_protected |= std::exchange(myuid().stealth_active, false);
}

bool air_craft::flares_take_hit() {
    using enum mode_plane;
    if (!is_protected || (mymode != move && mymode != back_to_base && mymode != mode_plane::wait_for_airport))
        return false;
    is_protected = false;
    run(lunch_flare());
    return true;
}

routine air_craft::lunch_flare() {
    for (int salvo = 0; salvo < 3; ++salvo) {
        for (float angle = 0; angle < 360; angle += 72)
            flare_move(myplctrl(), position(),
                       self().world_pose().point(euler(0, 0, angle) * vec3(5, 0, -6)));
        play_sound(world(), "flare", position());
        co_await wait(0.5s);
    }
}

} // namespace vx
