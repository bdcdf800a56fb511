/*
 * Flies a missile from launch to burst. `launch_missile` builds its body and hands it the
 * `missile_flight`; then `fixed_update` sits out the delay, runs `begin_flight` once, and calls
 * `fly` on each step until `arrive` sets off the warhead and removes it. Being shot down goes
 * through `disbale` instead and ends this missile without its blast. Hydra rockets and second
 * stages go back through `launch_missile`. The flight record is live state: `fly` rewrites its
 * target, speed and turning as it goes.
 */
#include "units/weapons/missile_move.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

constexpr float acceleration = 20;
constexpr float torpedo_depth = -0.48f;
// A cruise missile makes for a point this far above its target, until it is within the dive distance.
constexpr float cruise_height = 10, dive_distance = 30;
constexpr float fall_height = 100;

vec3 on_circle(vec3 center, float radius, int index, int count) {
    const float angle = glm::radians(360.f * float(index) / float(count));
    return center + vec3(std::cos(angle), 0, std::sin(angle)) * radius;
}

// The straight line between two rotations, which is quicker than the arc and turns as well.
quat lerp_rotation(quat from, quat to, float share) {
    // More than 1 would swing past the wanted rotation; a turning speed of 60 over a step of 0.02
    // s already asks for 1.2.
    share = std::min(share, 1.f);
    // A quaternion and its negative are the same rotation, so a negative dot product flips `to`
    // and the turn takes the short way. The mix can come out shorter than 1 and has to be
    // normalized.
    return normalized(from * (1 - share) + to * (glm::dot(from, to) < 0 ? -share : share));
}

routine multi_obj_move(component& bomblet, pl_controller& player, missile_flight flight) {
    // It leaves along its carrier's heading, and from its second step on makes straight for its point.
    // Like a missile, it lands within half a step of it when a step is longer than 2.
    const float near = std::max(1.f, flight.speed * step_time / 2);
    for (co_await bomblet.next_step(); glm::distance(bomblet.position(), flight.target_point) > near;
         co_await bomblet.next_step()) {
        bomblet.self().set_position(bomblet.position() + bomblet.self().forward() * flight.speed * step_time);
        bomblet.self().look_at(flight.target_point);
    }
    explode(player, flight.by, bomblet.position(), flight.str_power_damage);
    bomblet.self().destroy();
}

} // namespace

missile_move::definition::definition(blueprint& plan) {
    const data_node& data = plan.item.data;
    chimical = data["chimical"].text("");
    burns = data["burns"].flag();
    if (data["key_emp_time"])
        key_emp_time = plan.items.setting_key(data["key_emp_time"]);
    if (data["sub_munition"])
        sub_munition = &plan.items.referenced(data["sub_munition"]);
    if (data["key_multi"])
        key_multi = plan.items.setting_key(data["key_multi"]);
    if (!chimical.empty() && plan.items.find_setting(myfunc_helper::find_radius_damage(chimical)) < 0)
        data["chimical"].fail("there is no such damage set");
}

// `tmpspeed` and `rot_speed` keep their defaults, so in `fly` it speeds up from 5 and turns slowly
// at first. Its health puts it in the registry unless the caller clears `in_registry`.
missile_flight falling_missile(pl_controller& player, const catalogue_entry& kind, const uniq_id& by,
                               vec3 target_point) {
    return {.by = made_by(by),
            .start = {target_point + axis::up * fall_height, euler(90, 0, 0)},
            .kind = &kind,
            .target_point = target_point,
            .str_power_damage = myfunc_helper::getallstr_dmg_base(player.settings, kind.base_key),
            .speed = player.settings.GetFloat(myfunc_helper::find_speed(kind.base_key), 0),
            .health = player.settings.GetFloat(kind.health_key, 0)};
}

missile_move& launch_missile(pl_controller& player, missile_flight flight) {
    // `missile_move` keeps a reference to its warhead, so the empty one for missiles without a
    // definition has to outlive them.
    static const missile_move::definition plain;
    world& in = player.world();
    const auto* warhead =
        flight.kind ? in.service<const blueprints>()[*flight.kind].find<missile_move>() : nullptr;
    const auto shape = [&] {
        return in.service<model_library>().get(flight.kind ? flight.kind->model : flight.model);
    };

    object *made = nullptr, *looks = nullptr;
    // This asks whether health is given, not how much: 0 still makes a registry body. Such a body
    // has a view even in a world that is not drawn.
    if (flight.health && flight.in_registry) {
        auto& entry =
            spawn_body(player, shape(), *flight.health, made_by(flight.by), flight.start, flight.kind);
        myfunc_helper::show_enemy(&entry);
        entry.uid.stealth_active =
            flight.kind &&
            player.settings.GetInt(myfunc_helper::find_is_hypersonic(flight.kind->base_key), 0) == 1;
        made = &entry.self();
        looks = &entry.view->self();
    } else {
        made = &in.create("missile", flight.start);
        if (player.drawn) {
            looks = &made->create_child("body");
            looks->add<model_view>(shape()).trim = player_color(player.get_netid_index(flight.by.owner));
        }
    }

    auto& missile = made->add<missile_move>(warhead ? *warhead : plain);
    missile.myplctrl = &player;
    missile.looks = looks;
    missile.flight = std::move(flight);
    // Read from the missile's record, since the local one has been moved from. The handle turns
    // null when the object goes; this flag lets `fly` tell a lost target from a shot at a fixed
    // point.
    missile.follower = bool(missile.flight.obj_follower);
    return missile;
}

model_view* missile_move::view() const {
    return looks ? looks->get<model_view>() : nullptr;
}

void missile_move::start() {
    waiting = flight.delay_time > 0s;
    if (waiting)
        invoke(flight.delay_time, [this] { waiting = false; });
}

void missile_move::fixed_update() {
    if (waiting)
        return;
    // This is the first step after the delay, so changes to `flight` until then still count.
    // `begin_flight` destroys a hydra, which must not fly on, hence the test below.
    if (!std::exchange(flying, true))
        begin_flight();
    if (!self().doomed())
        fly();
}

void missile_move::begin_flight() {
    // The carrier is not used up by this: it flies on and delivers its own warhead as well.
    if (warhead.sub_munition)
        release_sub_munitions();
    if (flight.is_hydra)
        return split_hydra();
    if (!myplctrl->drawn)
        return;
    const box& body = view()->model().bounds;
    if (flight.must_move_underwater)
        looks->add<effect_emitter>("wake", axis::up * -torpedo_depth, 0.5f);
    else
        looks->add<effect_emitter>("missile_trail", body.center - axis::forward * body.half_size.z,
                                   std::clamp(body.half_size.z * 0.6f, 0.45f, 1.6f));
}

void missile_move::fly() {
    pose at = self().world_pose();
    // A follower whose object has gone flies on to the object's last place, or bursts at once if it never
    // knew one.
    if (follower && flight.obj_follower)
        flight.target_point = flight.obj_follower->position();
    else if (follower && glm::dot(flight.target_point, flight.target_point) < 1e-10f)
        return arrive();
    // A torpedo runs at the water line, and so does its aim, unless that lies deeper still.
    if (flight.must_move_underwater) {
        at.position.y = torpedo_depth;
        if (flight.target_point.y >= -0.4f)
            flight.target_point.y = torpedo_depth;
    }
    if (flight.tmpspeed < flight.speed)
        flight.tmpspeed += acceleration * step_time;

    timer += seconds(step_time);
    const float distance = glm::distance(at.position, flight.target_point);
    // Turning grows by 5 a second, say from 1 to 16 in 3 s, and jumps to 160 within 5 of the
    // target. A ground to ground missile keeps its launch value until `time_Executed`, then gains
    // 10 a second.
    if (!flight.is_g_to_g)
        flight.rot_speed = distance < 5 ? 160 : flight.rot_speed + 5 * step_time;
    else if (timer >= flight.time_Executed)
        flight.rot_speed += 10 * step_time;

    vec3 aim = flight.target_point;
    const vec3 raised = aim + axis::up * cruise_height;
    if (flight.is_cruse_missile && glm::distance(at.position, raised) > dive_distance)
        aim = raised;
    // Within 1, as a rule; a missile that the settings make faster than 100 a second would step over that
    // sphere for ever, so it lands within half a step.
    else if (distance <= std::max(1.f, flight.tmpspeed * step_time / 2))
        return arrive();

    at.position += at.forward() * (flight.tmpspeed * step_time);
    at.rotation = lerp_rotation(at.rotation, look_rotation(aim - at.position), flight.rot_speed * step_time);
    self().set_pose(at);
}

void missile_move::arrive() {
    // A missile that was shot down flies on during its 2 s and may get here first; it must still
    // do no damage.
    if (disable)
        return disbale_act();
    if (warhead.key_emp_time.empty())
        explode(*myplctrl, flight.by, position(), flight.str_power_damage);
    else
        disabler_pulse(*myplctrl, flight.by, position(), flight.str_power_damage.radius_damage,
                       seconds(myplctrl->settings.GetFloat(warhead.key_emp_time, 0)));

    // The gas or fire comes on top of the blast or pulse. The flight's own set wins, and brings
    // its own `burns` with it.
    if (!flight.chimical.empty())
        chimical_damager(*myplctrl, flight.by, position(), flight.chimical, flight.burns);
    else if (!warhead.chimical.empty())
        chimical_damager(*myplctrl, flight.by, position(), warhead.chimical, warhead.burns);
    self().destroy();
}

void missile_move::disbale() {
    // The exchange comes last so that a hit during the delay does not mark the missile. Further
    // hits on one already marked change nothing.
    if (waiting || self().doomed() || std::exchange(disable, true))
        return;
    const auto* twostage = flight.kind ? flight.kind->second_stage : nullptr;
    if (!twostage) {
        invoke(2s, [this] { disbale_act(); });
        return;
    }
    // The second stage takes its damage and speed from its own catalogue entry, but its start
    // above the target is replaced by the place and heading of the first.
    auto second = falling_missile(*myplctrl, *twostage, flight.by, flight.target_point);
    second.start = self().world_pose();
    second.in_registry = false;
    launch_missile(*myplctrl, std::move(second));
    disbale_act();
}

void missile_move::disbale_act() {
    // The 2 s timer and `arrive` can both lead here; only the first to do so has any effect.
    if (self().doomed())
        return;
    play_effect(world(), "air_explosion", {position()}, 1.5f);
    self().destroy();
}

void missile_move::hide_missile(seconds time) {
    if (!looks || !myplctrl->hides_team(team_index(flight.by.teamtag)))
        return;
    looks->set_active(false);
    invoke(time, [this] { looks->set_active(true); });
}

void missile_move::split_hydra() {
    constexpr int rockets = 7;
    // The rockets aim at points about 51 degrees apart on a circle of radius 5. While there is an
    // object to follow, `fly` replaces those points with its position, so the spread counts for a
    // fixed target.
    for (int i = 0; i < rockets; ++i)
        launch_missile(*myplctrl,
                       {.by = flight.by,
                        .start = self().world_pose(),
                        .model = "rocket",
                        .target_point = on_circle(flight.target_point, 5, i, rockets),
                        .obj_follower = flight.obj_follower,
                        .str_power_damage = myfunc_helper::hydra_set_dmg(flight.str_power_damage, rockets),
                        .speed = 60,
                        .rot_speed = 60});
    self().destroy();
}

void missile_move::release_sub_munitions() {
    constexpr int count = 3;
    const float spread = myplctrl->settings.GetFloat(warhead.key_multi, 25);
    for (int i = 0; i < count; ++i) {
        // Only the owner, target point, damage and speed of this record are used: the piece starts
        // from the carrier's pose and is no `missile_move`, so it does not speed up.
        auto fall = falling_missile(*myplctrl, *warhead.sub_munition, flight.by,
                                    on_circle(flight.target_point, spread, i, count));
        object& made = world().create("sub-munition", self().world_pose());
        if (myplctrl->drawn)
            made.add<model_view>(world().service<model_library>().get(warhead.sub_munition->model));
        // The emitter is added even where nothing is drawn, because the routine that moves the
        // piece runs on it.
        auto& trail = made.add<effect_emitter>("missile_trail", vec3(0), 0.6f);
        trail.run(multi_obj_move(trail, *myplctrl, std::move(fall)));
    }
}

} // namespace vx
