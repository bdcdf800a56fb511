#include "units/weapons/instant_weapon.h"

#include "core/messages.h"
#include "core/myfunc_helper.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr seconds beam_time = 1s, burst_time = 2s;
constexpr float at_once = 1 / step_time;

turret::definition aiming_of(weapon_kind kind) {
    turret::definition usual;
    if (kind == weapon_kind::lmg)
        usual.speed_rot = usual.angle_rot = usual.angle_rot_up = 10;
    if (kind == weapon_kind::lmg || kind == weapon_kind::disable)
        usual.speed_rot_up = at_once;
    if (kind == weapon_kind::lmg || kind == weapon_kind::laser)
        usual.speed_idle = 0;
    return usual;
}

vec3 middle_of(const strct_obj_base& target) {
    return target.position() + axis::up * (target.mybox->world_box().half_size.y / 2);
}

} // namespace

instant_weapon::definition::definition(weapon_kind kind, blueprint& plan, const module_entry& module,
                                       std::string prefix)
    : weapon::definition(kind, plan, module, std::move(prefix), aiming_of(kind)) {}

instant_weapon::instant_weapon(const definition& rules, strct_obj_base& owner) : weapon(rules, owner) {
    if (kind == weapon_kind::radar && drawn())
        run(show_readiness());
}

// A disabler needs no pending damage test, but takes its reach afresh from the settings.
bool instant_weapon::holds_fire(const strct_obj_base& target, stealth_sight sees) const {
    if (kind == weapon_kind::disable)
        return !within_stored_range(target);
    return weapon::holds_fire(target, sees);
}

void instant_weapon::fire(strct_obj_base& target) {
    if (kind == weapon_kind::disable) {
        reload_in_steps();
        if (drawn())
            shot_look.restart(show_beam(target, rgb(0x6fc8ff, 0.7f), 0.5f));
        if (target.is(unit_type::building))
            target.self().send(msg::disable_for_time{seconds(str_damage.reload_time)});
        return;
    }
    book(target);
    // A laser's shot lasts its beam, a second, however short its reload.
    if (kind == weapon_kind::laser) {
        start_fire_laser = true;
        reload_for(std::max(beam_time.count(), std::ceil(str_damage.reload_time)));
        run(end_beam());
    } else {
        reload_in_steps();
    }
    // The laser deals what it read at creation; the gun and the beam read theirs for each shot.
    const float damage = myfunc_helper::find_damage_tmp(
        target.uid.mytype, kind == weapon_kind::laser ? str_damage : stored_damage());
    if (damage > 0 || kind != weapon_kind::lmg)
        target.myhealth->act_damage(damage, owner.uid.owner);

    if (!drawn())
        return;
    if (kind == weapon_kind::lmg) {
        // Each shot puts the looks out 2 s later, so an earlier shot's end also ends a later shot's.
        burst_target = target;
        if (!shot_look.running()) {
            play_sound(owner.world(), "machine_gun", owner.position());
            shot_look.restart(show_burst());
        }
        run(end_burst());
    } else if (kind == weapon_kind::laser) {
        shot_look.restart(show_beam(target, rgb(0xff3b30), 0.22f));
    }
}

// A laser chooses afresh after every shot.
routine instant_weapon::end_beam() {
    co_await wait(beam_time);
    action_laser_stop();
    start_fire_laser = false;
}

routine instant_weapon::end_burst() {
    co_await wait(burst_time);
    shot_look.stop();
}

// Shown while the beam is ready, from the end of one reload to the next shot.
routine instant_weapon::show_readiness() {
    const float height = owner.mybox->world_box().half_size.y;
    auto& radar_particle = owner.myhide->model().add<effect_emitter>("radar_waves", axis::up * height);
    while (owner.alive()) {
        radar_particle.enabled = ready();
        co_await next_step();
    }
    radar_particle.enabled = false;
}

routine instant_weapon::show_burst() {
    constexpr seconds between_rounds = 0.1s;
    world& in = owner.world();
    vec3 to = burst_target ? middle_of(*burst_target) : muzzle(0).position;
    for (int round = 0; owner.alive(); ++round) {
        const pose from = muzzle(round);
        if (burst_target)
            to = middle_of(*burst_target);
        play_effect(in, "muzzle_flash", from, 0.5f);
        play_tracer(in, from.position, to + in.cosmetic.in_unit_sphere() * 0.9f);
        co_await wait(between_rounds);
    }
}

// Drawn from the emitter to the present enemy while there is one; a disabler's is drawn once, between the two
// places of the moment it fires.
routine instant_weapon::show_beam(handle<strct_obj_base> target, color tint, float width) {
    play_sound(owner.world(), kind == weapon_kind::laser ? "laser" : "beam", owner.position());
    const handle<line_view> beam = owner.self().create_child("beam").add<line_view>();
    destroy_after(beam->self(), beam_time);
    beam->tint = tint;
    beam->width = width;
    beam->glows = true;
    beam->points = {muzzle(0).position, middle_of(*target)};
    while (kind != weapon_kind::disable && beam) {
        if (!enemy) {
            beam->self().destroy();
            co_return;
        }
        beam->points = {muzzle(0).position, middle_of(*enemy)};
        co_await next_step();
    }
}

} // namespace vx
