/*
 * Flies a drone in stages, one step at a time from `fixed_update`. Until `launch` sets `auto_run`
 * it only checks on its maker; then `part_take_off` and `part_up` mark its way past the take-off
 * point to a point high above the target, after which it dives and explodes or goes on to `watch`.
 * `fly_toward` does the steering and reports arrival, which moves the stage on. Once `exploded` is
 * set, no further step is taken.
 */
#include "units/air/dron_move.h"

#include <algorithm>
#include <cmath>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "units/air/air_unit.h"
#include "units/air/deck/shelter_deck.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

constexpr float turn_rate = 3; // radians a second
constexpr float dive_distance = 30, watch_radius = 10;
// How long each drop reveals.
constexpr seconds drop_dead_time = 5s;

} // namespace

// A field the entry leaves out names the usual key of its base; an empty one names none.
dron_move::definition::definition(blueprint& plan)
    : base_key(plan.item.base_key), is_watcher(plan.item.is_like("watcher_drone")) {
    const auto key = [&](const char* field, std::string usual) {
        const data_node& named = plan.item.data[field];
        return !named ? usual : named.text().empty() ? std::string() : plan.items.setting_key(named);
    };
    key_radius = key("key_radius", is_watcher ? base_key + "_shower_radius" : "");
    key_timer_disable = key("key_timer_disable", is_watcher ? base_key + "_shower_dead_time" : "");
    key_stealth = key("key_stealth", myfunc_helper::find_is_stealth(base_key));
}

dron_move& create_drone(strct_obj_base& maker, const catalogue_entry& item, std::string id, const pose& at) {
    auto& drone = *spawn_air_unit(maker, item, std::move(id), at).get<dron_move>();
    // Set before the first step, since `stay_parked` destroys a drone that has no maker.
    drone.airport = maker;
    return drone;
}

// Its figures come from its settings as it is made (set_dron_ability).
void dron_move::awake() {
    speed = settings().GetFloat(myfunc_helper::find_speed(rules.base_key), 0);
    str_power_dmg = myfunc_helper::getallstr_dmg_dron(settings(), rules.base_key);
    if (!rules.key_stealth.empty())
        myuid().stealth_active = settings().GetInt(rules.key_stealth, 0) == 1;
    if (!rules.key_radius.empty())
        radius = settings().GetFloat(rules.key_radius, 0);
    entry().engageable = false;
    entry().view->play("idle", 0);
}

void dron_move::launch(vec3 point, strct_obj_base* target, std::optional<vec3> take_off) {
    self().set_parent(nullptr);
    point_take_off =
        take_off.value_or(position() + direction_of(flat(self().forward())) * 10.f + axis::up * 6.f);
    target_point = target ? target->position() : point;
    target_obj = target;
    // A second launch only changes the course: the sound and trails are not added again, and a
    // take-off point already passed is not flown to.
    if (!std::exchange(auto_run, true) && myplctrl().drawn)
        start_engine();
}

void dron_move::start_engine() {
    model_view& view = *entry().view;
    view.play("idle");
    const bool jet = !view.model().find_animation("idle");
    view.self().add<sound_source>(jet ? "jet" : "propeller", 0.4f);
    if (jet)
        for (const auto* exhaust : view.model().anchor_series("exhaust"))
            view.self().add<effect_emitter>("jet_trail", exhaust->rest.position, 0.6f);
}

void dron_move::fixed_update() {
    if (exploded)
        return;
    if (auto_run)
        fly();
    else
        stay_parked();
}

void dron_move::stay_parked() {
    if (!airport)
        self().destroy();
    else if (shown_when_parked && airport->myhide->visible())
        myhide().show_self();
}

void dron_move::fly() {
    if (target_obj)
        target_point = target_obj->position();
    if (!airport || !airport->myhide->hide ||
        (part_take_off && glm::distance(position(), target_point) < seen_near_target))
        myhide().show_self();

    // `engageable` turns true on the step that reaches the take-off point. Each stage's flag then
    // stays set, so no stage is flown twice.
    if (!part_take_off)
        entry().engageable = part_take_off = fly_toward(point_take_off, 1);
    else if (!part_up)
        part_up = fly_toward(target_point + axis::up * cruise_height, dive_distance);
    else if (rules.is_watcher)
        watch();
    else if (fly_toward(target_point, 1))
        hit();
}

// The turning circle has a radius of speed / rate. At speed 15 and 4 from the point, the rate
// rises from 3 to 2 * 15 / 4 = 7.5 and the radius falls from 5 to 2, half the distance, so the
// point comes within reach.
bool dron_move::fly_toward(vec3 point, float stop_distance) {
    const float distance = glm::distance(position(), point);
    if (distance <= stop_distance)
        return true;
    // It tightens its turn for a point inside its turning circle, which it would otherwise orbit for ever.
    const float rate = std::max(turn_rate, 2 * speed / distance);
    const vec3 heading = self().forward(), to = position() + heading * (speed * step_time);
    const quat turned =
        rotate_towards(self().rotation(), look_rotation(point - to), glm::degrees(rate * step_time));
    self().set_pose({to, look_rotation(turned * axis::forward)});
    return false;
}

void dron_move::hit() {
    // A drone already disabled does no damage here; the call pending from `disbale` bursts and
    // removes it.
    exploded = true;
    if (disable)
        return;
    explode(myplctrl(), myuid(), target_point, str_power_dmg);
    self().destroy();
}

void dron_move::watch() {
    const vec3 center = target_point + axis::up * cruise_height;
    const vec3 nearest = center + direction_of(position() - center) * watch_radius;
    if (!reachedCenter) {
        reachedCenter = fly_toward(nearest, 1);
        return;
    }
    timer += step_time;
    if (timer >= interval) {
        drop_reveal();
        timer = 0;
    }
    circle(center, nearest);
    myuid().stealth_active = false;
}

// First it slides straight to the ring, then it is placed on the ring by angle. `atan2` gives the
// angle at which it arrived, so the circling starts without a jump. The angle grows by one radian
// a second whatever `speed` is: at a radius of 10 that makes 10 units a second, and a lap in about
// 6.3 seconds.
void dron_move::circle(vec3 center, vec3 nearest) {
    const vec3 from = position();
    if (!reachedRadius) {
        const quat facing = glm::slerp(self().rotation(), look_rotation(nearest - from),
                                       std::clamp(turn_rate * step_time, 0.f, 1.f));
        self().set_pose({move_towards(from, nearest, speed * step_time), facing});
        if (glm::distance(position(), nearest) > 0.1f)
            return;
        reachedRadius = true;
        angle = std::atan2(position().z - center.z, position().x - center.x);
        return;
    }
    angle += step_time;
    const vec3 to = center + vec3(std::cos(angle), 0, std::sin(angle)) * watch_radius;
    self().set_pose({to, to != from ? look_rotation(to - from) : self().rotation()});
    // The endurance runs from the first step of circling, not from the launch, and is started
    // once.
    if (!std::exchange(active_timer_disable, true))
        invoke(endurance(), [this] { disbale(); });
}

seconds dron_move::endurance() const {
    return rules.key_timer_disable.empty() ? 60s : seconds(settings().GetFloat(rules.key_timer_disable, 0));
}

void dron_move::drop_reveal() {
    reveal_below(entry(), target_point, radius, drop_dead_time);
}

void dron_move::disbale() {
    if (std::exchange(disable, true))
        return;
    // Only a drone that is still parked tells the deck; a launched one has `auto_run` set.
    if (auto* deck = airport && !auto_run ? airport->get<shelter_deck>() : nullptr)
        deck->iam_destroy();
    invoke(0.1s, [this] {
        exploded = true;
        show_explosion(myplctrl(), position(), 3);
        self().destroy();
    });
}

} // namespace vx
