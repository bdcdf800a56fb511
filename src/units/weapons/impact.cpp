/*
 * Applies the effects of shots and cards on the world, keeping harm apart from show. Harmful
 * effects go through `strike`, which finds the objects in a radius, reveals them, spares allies
 * and informs the computer players, while the caller's `act` does the actual harm. Lasting effects
 * are objects with a routine that repeats its pass, waits, and finally destroys its own object.
 * Purely visual ones return early where the player is not drawn.
 */
#include "units/weapons/impact.h"

#include <algorithm>
#include <cmath>

#include "core/map/battle_map.h"
#include "core/messages.h"
#include "core/myfunc_helper.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/build_rules.h"
#include "core/player/money_ai.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float rage_raise = 0.2f;
constexpr seconds reveal_time = 10s, reveal_period = 5s;

std::vector<contact> within(pl_controller& player, vec3 at, float radius, layer_mask layers) {
    std::vector<contact> found;
    // Zero, negative, infinite and NaN radii all give an empty list, so callers need no check of
    // their own.
    if (radius > 0 && std::isfinite(radius))
        player.world().space().overlap_sphere(at, radius, layers, found);
    return found;
}

enum class order { first_to_last, last_to_first };

// The one area query of the harmful effects: it reveals what it reaches, spares allies, and tells the
// computer players, in the order of the registry or the other way round.
template <class Act>
void strike(pl_controller& player, const uniq_id& by, vec3 at, float radius, layer_mask layers, order way,
            Act&& act) {
    const int team = team_index(by.teamtag);
    auto reached_all = within(player, at, radius, layers);
    if (way == order::last_to_first)
        std::ranges::reverse(reached_all);
    for (const contact& each : reached_all) {
        strct_obj_base& reached = *strct_obj_base::of(*each.shape);
        // Comes before the ally test, so an object that is about to be spared is revealed too if
        // its team is hidden.
        if (player.hides_team(reached.team))
            reached.myhide->show_obj(reveal_time);
        // Skips the same team under another owner. The owner's own objects pass and do reach
        // `act`.
        if (reached.team == team && reached.uid.owner != by.owner)
            continue;
        act(reached);
        // Sent after `act` and to every computer player, with no team test here.
        player.world().each<money_ai>(
            [&](money_ai& computer) { computer.self().send(msg::add_enemy_founded{reached}); });
    }
}

// Shots end at the foot of their target, where a blast would go unseen inside anything larger than itself.
void burst_through_roof(world& in, vec3 at, float size) {
    layer_mask covers = layer::of_kind(unit_type::building) | layer::of_kind(unit_type::navy);
    // From show_explosion this size means a radius under 3.75, as 3.75 * 0.4 = 1.5.
    if (size < 1.5f)
        covers |= layer::of_kind(unit_type::ground_unit);
    const auto roof = in.space().raycast({flat(at) + axis::up * 30.f, -axis::up}, 30, covers);
    // With no cover, or a roof below the burst, the blast is already in view and needs no second
    // one.
    if (!roof || roof.point.y < at.y)
        return;
    // A ship's box reaches up to its masthead.
    const bool ship = strct_obj_base::of(*roof.shape)->is(unit_type::navy);
    play_effect(in, "air_explosion", {flat(at) + axis::up * roof.point.y * (ship ? 0.5f : 1.f)}, size * 1.3f);
}

// The cloud's lifetime is its record's reload time: one pass a second for that long, and the cloud itself
// stays 3 s beyond it.
routine poison(component& cloud, pl_controller& player, uniq_id by, strct_power_damage damage) {
    // `by` and `damage` are taken by value because the routine lives on across its waits, after
    // its caller has returned.
    const float dead_time = damage.reload_time;
    float passed = 0;
    // A time of 2.5 gives passes with 2.5, 1.5 and 0.5 left, so three of them, at 1, 2 and 3 s.
    // The rest is then 2.5 + 3 - 3 = 2.5 s, and the cloud goes at 5.5 s.
    for (float left = dead_time; left > 0; --left, ++passed) {
        co_await cloud.wait(1s);
        // Takes the cloud's present position, and searches anew each time, so objects that enter
        // later are hurt and those that leave are not.
        strike(player, by, cloud.position(), damage.radius_damage, layer::match_objects, order::first_to_last,
               [&](strct_obj_base& hit) {
                   hit.myhealth->act_damage(myfunc_helper::find_damage_tmp(hit.uid.mytype, damage), by.owner);
               });
    }
    if (const float rest = dead_time + 3 - passed; rest > 0)
        co_await cloud.wait(seconds(rest));
    cloud.self().destroy();
}

// Each pass reveals for the time that is left, so every reveal ends with the area.
routine uncover(revealed_area& area, pl_controller& player, int team, seconds dead_time) {
    const bool for_local_team = team == team_index(player.match.team_tag);
    // With 12 s the passes reveal for 12, 7 and 2 s and wait 5, 5 and 2 s. Other teams' copies
    // only wait, so the area lasts equally long there.
    for (seconds left = dead_time; left > 0s; left -= reveal_period) {
        // Team indices are 0 and 1, so 1 - team is the enemy.
        if (for_local_team)
            for (const contact& each : within(player, area.position(), area.radius, layer::of_team(1 - team)))
                strct_obj_base::of(*each.shape)->myhide->show_obj(left);
        co_await area.wait(std::min(left, reveal_period));
    }
    area.self().destroy();
}

// Each step it goes along its heading, then faces its point.
routine fall(component& flare, vec3 target_point) {
    constexpr float speed = 12;
    // Waits a step before the first test. As the flare turns only after moving, its first move
    // follows the heading it was created with.
    for (co_await flare.next_step(); glm::distance(flare.position(), target_point) > 1;
         co_await flare.next_step()) {
        flare.self().set_position(flare.position() + flare.self().forward() * speed * step_time);
        flare.self().look_at(target_point);
    }
    flare.self().destroy();
}

} // namespace

void area_damage(pl_controller& player, const uniq_id& by, vec3 at, strct_power_damage damage) {
    // `damage` is a copy, so the caller's record stays as it was. A value of 100 becomes 120; the
    // radius does not grow.
    if (player.data_saver(by.owner).have_rage())
        for (float* value :
             {&damage.damage_airplane, &damage.damage_dron, &damage.damage_heli, &damage.damage_missile,
              &damage.damage_navy, &damage.damage_gunit, &damage.damage_building})
            *value += *value * rage_raise;
    strike(player, by, at, damage.radius_damage, layer::match_objects, order::last_to_first,
           [&](strct_obj_base& hit) {
               const float value = myfunc_helper::find_damage_tmp(hit.uid.mytype, damage);
               // Objects that take no damage from this record have still been revealed and
               // reported by `strike`.
               if (value > 0 && std::isfinite(value))
                   hit.myhealth->act_damage(value, by.owner);
           });
}

void show_explosion(pl_controller& player, vec3 at, float radius) {
    if (!player.drawn)
        return;
    world& in = player.world();
    const bool huge = radius >= 15;
    // A radius of 1 is held at 0.8, 10 gives 4, and from 30 on it stays at 12.
    const float size = std::clamp(radius * 0.4f, 0.8f, 12.f);
    // Height is tested before the surface, so a burst high above the sea makes no splash.
    if (at.y > 4) {
        play_effect(in, "air_explosion", {at}, size);
    } else if (player.map.surface_at(at.x, at.z) == surface::sea) {
        play_effect(in, "splash", {flat(at)}, size);
        play_effect(in, "air_explosion", {flat(at) + axis::up}, size * 0.7f);
    } else {
        play_effect(in, huge ? "big_explosion" : "explosion", {flat(at)}, size);
    }
    burst_through_roof(in, at, size);
    // The volume starts at 0.4 and is full from a radius of 9.
    play_sound(in, huge ? "big_explosion" : "explosion", at, std::min(1.f, 0.4f + radius / 15));
}

// Only the look is enlarged. With a radius of 3 and 400 against buildings it shows as sqrt(400) /
// 2 = 10, while the damage still reaches 3. The inner max keeps a negative value out of the root.
void explode(pl_controller& player, const uniq_id& by, vec3 at, const strct_power_damage& damage) {
    // A heavy warhead with a small radius still looks heavy.
    show_explosion(player, at,
                   std::max(damage.radius_damage, std::sqrt(std::max(0.f, damage.damage_building)) / 2));
    area_damage(player, by, at, damage);
}

void disabler_pulse(pl_controller& player, const uniq_id& by, vec3 at, float radius, seconds time) {
    play_effect(player.world(), "emp_pulse", {at}, radius);
    play_sound(player.world(), "emp", at);
    // The layer holds buildings alone, so other objects in the radius are neither revealed nor
    // reported.
    strike(player, by, at, radius, layer::of_kind(unit_type::building), order::first_to_last,
           [&](strct_obj_base& hit) { hit.self().send(msg::disable_for_time{time}); });
}

void chimical_damager(pl_controller& player, const uniq_id& by, vec3 at, const std::string& base_key,
                      bool burns) {
    // Read once, so later changes to the settings leave a cloud under way alone.
    const auto damage = myfunc_helper::getallstr_dmg_base(player.settings, base_key);
    object& cloud = player.world().create("cloud", {flat(at)});
    // Fire gets a centre of fixed size and six more flames, 60 degrees apart, at 0.6 of the
    // radius: 6 out for a radius of 10.
    auto& look =
        cloud.add<effect_emitter>(burns ? "fire" : "gas", vec3(0), burns ? 1.5f : damage.radius_damage);
    if (burns)
        for (float angle = 0; angle < 360; angle += 60)
            cloud.add<effect_emitter>("fire",
                                      euler(0, angle, 0) * axis::forward * damage.radius_damage * 0.6f, 1.2f);
    else
        play_effect(player.world(), "chemical_cloud", {flat(at)}, damage.radius_damage);
    // The emitter also carries the damage routine, which ends by destroying the object that holds
    // both.
    look.run(poison(look, player, by, damage));
}

void shower_obj(pl_controller& player, const uniq_id& by, vec3 at, float radius, seconds dead_time,
                bool marked) {
    const int team = team_index(by.teamtag);
    auto& area = player.world().create("reveal", {at}).add<revealed_area>(by.owner, radius);
    // The pulse shows on every copy, the other team's too.
    if (marked && player.drawn)
        play_effect(player.world(), "reveal_pulse", {flat(at)}, radius);
    area.run(uncover(area, player, team, dead_time));
}

void shower_obj(pl_controller& player, const uniq_id& by, vec3 at, const std::string& base_key) {
    // A missing time counts as 0, so no pass runs and the area is destroyed straight away; a
    // missing radius uncovers nothing.
    shower_obj(player, by, at, player.settings.GetFloat(base_key + "_shower_radius", 0),
               seconds(player.settings.GetFloat(base_key + "_shower_dead_time", 0)));
}

void flare_move(pl_controller& player, vec3 from, vec3 target_point) {
    // Since the flare has no effect on play, copies that draw nothing can leave it out.
    if (!player.drawn)
        return;
    auto& flare = player.world().create("flare", {from}).add<effect_emitter>("flare");
    flare.run(fall(flare, target_point));
}

} // namespace vx
