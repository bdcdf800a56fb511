/*
 * Runs a beam that burns the ground for a set number of strikes and can be led about while it
 * lasts. carry_out() either changes target_pos or starts a new beam; burn() then moves the beam
 * object towards target_pos step by step and deals the damage, while show_beam() draws around that
 * object. The two routines share active_laser, which also decides which card is shown, and
 * end_beam() stops them before the object goes.
 */
#include "buildings/special/laser_station.h"

#include <cmath>

#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

// burn() strikes once after this many steps, so the definition's burns counts strikes and not
// steps.
constexpr int steps_per_burn = 50;
constexpr vec3 to_orbit{0, 120, 0};
constexpr color beam_color = rgb(0x58c8ff);

line_view& add_ray(object& to, color tint, float width) {
    auto& ray = to.add<line_view>();
    ray.tint = tint;
    ray.width = width;
    ray.glows = true;
    return ray;
}

} // namespace

laser_station::definition::definition(blueprint& plan) : card_building::definition(plan) {
    const data_node beam = plan.item.data["beam"];
    burns = beam["time"].integer();
    speed = beam["speed"].number();
    damage = {.damage_navy = beam["damage"]["navy"].number(),
              .damage_gunit = beam["damage"]["gunit"].number(),
              .damage_building = beam["damage"]["building"].number(),
              .radius_damage = beam["radius"].number()};
    if (cards.size() != 2)
        plan.item.data.fail("needs a fire card and a move card");
    // Both cards take their size from the damage radius, so it can't differ from the area that is
    // burnt.
    for (auto& card : cards)
        card.size_action = damage.radius_damage;
    plan.needs_anchor("launch0");
}

std::vector<card_face> laser_station::card_row() {
    return {face_of(active_laser ? move_card : fire_card)};
}

std::optional<card_face> laser_station::toggle_card() {
    const card_face face = card_row().front();
    return face.choosed ? std::nullopt : std::optional(face);
}

// A move order stores the new spot and nothing more: burn() reads target_pos on every step and
// turns towards it by itself. The timer and the strikes left stay as they were.
void laser_station::carry_out(const strct_card& card) {
    target_pos = flat(card.target_pos);
    if (card.nm_card == move_card)
        return;

    // Must come before active_laser is overwritten, or the old beam object would stay in the world
    // with no handle here to destroy it.
    end_beam();
    start_timer(fire_card);
    // The beam is set down on its target, so it travels only after a move card. It must exist
    // before the two routines start, as both dereference it.
    active_laser = world().create("laser_beam", {target_pos});
    burning.restart(burn());
    if (myplctrl().drawn)
        looks.restart(show_beam());
}

routine laser_station::burn() {
    for (int left = rules.burns; left > 0; --left) {
        for (int step = 0; step < steps_per_burn; ++step) {
            co_await next_step();
            active_laser->set_position(
                move_towards(active_laser->position(), target_pos, rules.speed * step_time));
        }
        area_damage(myplctrl(), made_by(myuid()), active_laser->position(), rules.damage);
    }
    // Ends the beam before the card is redrawn, since card_row() offers the fire card when
    // active_laser is null.
    end_beam();
    if (myplctrl().panel.source() == this)
        show_card();
}

// The station's own ray goes up to the satellite, which sends the wide one down.
routine laser_station::show_beam() {
    // This reference is held for as long as the routine lives, which is why end_beam() stops looks
    // before it destroys the object.
    object& spot = *active_laser;
    auto &uplink = add_ray(spot, beam_color, 0.35f), &halo = add_ray(spot, {vec3(beam_color), 0.45f}, 0),
         &core = add_ray(spot, rgb(0xffffff), 0);
    spot.add<effect_emitter>("laser_burn", vec3(0), rules.damage.radius_damage);
    auto& reach = spot.create_child("reach").add<ring_view>();
    reach.self().set_local_position(axis::up * 0.3f);
    reach.radius = rules.damage.radius_damage;
    reach.tint = beam_color;
    spot.add<effect_emitter>("sparks", axis::up * 5.f, 2.f);
    spot.add<sound_source>("fire");
    play_sound(world(), "beam", spot.position());

    const vec3 mast = entry().view->anchor_pose("launch0").position;
    uplink.points = {mast, mast + to_orbit};
    for (float time = 0;; time += step_time) {
        // Opens over the first half second and closes over the last third. With burns at 6, time
        // 0.25 gives 0.5 and time 5.9 gives about 0.3. This counts one burn as one second, so a
        // change to steps_per_burn has to be matched here.
        const float width = std::min({1.f, time * 2, (float(rules.burns) - time) * 3});
        halo.width = width * (3.2f + 0.3f * std::sin(time * 19));
        core.width = width * (1.1f + 0.15f * std::sin(time * 31));
        halo.points = core.points = {spot.position(), spot.position() + to_orbit};
        uplink.enabled = myhide().visible();
        co_await next_step();
    }
}

// May be called with no beam alive: the exchange leaves null behind, so a second call destroys
// nothing.
void laser_station::end_beam() {
    burning.stop();
    looks.stop();
    if (const auto ending = std::exchange(active_laser, nullptr))
        ending->destroy();
}

} // namespace vx
