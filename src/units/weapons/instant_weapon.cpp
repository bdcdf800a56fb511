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
    reload_in_steps();
    if (drawn()) {
        if (kind == weapon_kind::lmg)
            shot_look.restart(show_burst(target));
        else if (kind == weapon_kind::laser)
            shot_look.restart(show_beam(target, rgb(0xff3b30), 0.22f));
        else
            shot_look.restart(
                show_beam(target, rgb(kind == weapon_kind::radar ? 0x9dff8a : 0x6fc8ff, 0.7f), 0.5f));
    }

    if (kind == weapon_kind::disable) {
        if (target.is(unit_type::building))
            target.self().send(msg::disable_for_time{seconds(str_damage.reload_time)});
        return;
    }
    if (kind == weapon_kind::laser) {
        reload_for(std::max(beam_time.count(), std::ceil(str_damage.reload_time)));
        run(release_target());
    }
    book(target);
    // The laser deals what it read at creation; the gun and the beam read theirs for each shot.
    const float damage = myfunc_helper::find_damage_tmp(
        target.uid.mytype, kind == weapon_kind::laser ? str_damage : stored_damage());
    if (damage > 0 || kind != weapon_kind::lmg)
        target.myhealth->act_damage(damage, owner.uid.owner);
}

// A laser chooses afresh after every shot.
routine instant_weapon::release_target() {
    co_await wait(beam_time);
    enemy = nullptr;
}

routine instant_weapon::show_readiness() {
    const float height = owner.mybox->world_box().half_size.y;
    auto& radar_particle = owner.myhide->model().add<effect_emitter>("radar_waves", axis::up * height);
    while (owner.alive()) {
        radar_particle.enabled = ready();
        co_await wait(0.25s);
    }
    radar_particle.enabled = false;
}

routine instant_weapon::show_burst(handle<strct_obj_base> target) {
    constexpr seconds between_rounds = 0.1s;
    world& in = owner.world();
    play_sound(in, "machine_gun", owner.position());
    for (int round = 0; round < burst_time / between_rounds && target && owner.alive(); ++round) {
        const pose from = muzzle(round);
        const vec3 to = middle_of(*target) + in.cosmetic.in_unit_sphere() * 0.9f;
        play_effect(in, "muzzle_flash", from, 0.5f);
        play_tracer(in, from.position, to);
        if (round % 3 == 0)
            play_effect(in, "hit_spark", {to}, 0.6f);
        if (!target->alive() && round >= 4)
            co_return;
        co_await wait(between_rounds);
    }
}

routine instant_weapon::show_beam(handle<strct_obj_base> target, color tint, float width) {
    play_sound(owner.world(), kind == weapon_kind::laser ? "laser" : "beam", owner.position());
    const handle<line_view> beam = owner.self().create_child("beam").add<line_view>();
    destroy_after(beam->self(), beam_time);
    beam->tint = tint;
    beam->width = width;
    beam->glows = true;
    for (vec3 end = middle_of(*target); beam;) {
        if (target && kind != weapon_kind::disable)
            end = middle_of(*target);
        beam->points = {muzzle(0).position, end};
        if (kind != weapon_kind::disable && owner.world().cosmetic.chance(0.15f))
            play_effect(owner.world(), "hit_spark", {end}, 0.7f, tint);
        co_await next_step();
    }
}

} // namespace vx
