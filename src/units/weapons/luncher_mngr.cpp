/*
 * Runs a launcher's salvo as a routine that plays out over time. `fire` starts the reload and the
 * routine together; the routine opens the launcher, waits for the aim, sends one missile from each
 * point, then closes. For each missile `take_missile` settles damage and stock, `launch` fills in
 * a `missile_flight`, and `set_course` picks speeds and turning by the kind of target.
 * `selected_missile` is read anew for every missile, so a choice made during a salvo holds for
 * what is left of it.
 */
#include "units/weapons/luncher_mngr.h"

#include <numbers>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

// A shot at more than this distance climbs for the long time.
constexpr float long_shot = 120;
constexpr seconds long_climb = 8s, longest_wait_to_align = 5s;

turret::definition launcher_aiming() {
    turret::definition usual;
    usual.speed_rot = usual.speed_rot_up = usual.angle_rot = usual.angle_rot_up = 10;
    usual.speed_idle = 2;
    usual.elevation = 15;
    return usual;
}

// A helicopter does not count: `set_course` has its own branch for it in a ground to ground
// launcher, and otherwise treats it like a ground target.
bool is_aloft(unit_type kind) {
    return kind == unit_type::airplane || kind == unit_type::dron || kind == unit_type::missile;
}

} // namespace

luncher_mngr::definition::definition(blueprint& plan, const module_entry& module, std::string prefix)
    : weapon::definition(weapon_kind::luncher, plan, module, std::move(prefix), launcher_aiming()) {
    const data_node& data = module.data;
    missile_model = data["missile_model"].text("small_missile");
    time_open = seconds(data["time_open"].number(0));
    time_shoot = seconds(data["time_shoot"].number(0.2f));
    time_close = seconds(data["time_close"].number(1.5f));
    first_speed_missile = data["first_speed_missile"].number(60);
    rot_speed = data["rot_speed"].number(1);
    ajdar_mode = data["ajdar_mode"].flag();
    is_g_to_g = data["is_g_to_g"].flag();
    time_Executed = seconds(data["time_Executed"].number(2));
    special_speed_gtog_missile = data["special_speed_gtog_missile"].number(0);
    detect_mode = data["detect_mode"].flag();
    missile_health = data["missile_health"].number(0);
    launch_sound = ajdar_mode ? "torpedo" : detect_mode ? "missile_launch" : "rocket";
    manual_firing = data["manual_firing"].flag();
    for (const auto& each : data["missiles"].items())
        all_missiles_ground.push_back(&plan.items.referenced(each));
}

void luncher_mngr::unlock() {
    if (ready())
        lock_firing = false;
}

bool luncher_mngr::select_missile(int number) {
    // The cast turns a negative number into a huge one, so this one test covers both ends. With no
    // catalogue missiles it refuses even 0.
    if (std::size_t(number) >= rules.all_missiles_ground.size())
        return false;
    selected_missile = number;
    return true;
}

bool luncher_mngr::holds_fire(const strct_obj_base& target, stealth_sight sees) const {
    return lock_firing || !chkcollide::chk_ability_can_shoot(str_detect, target, sees) ||
           weapon::holds_fire(target, sees);
}

void luncher_mngr::fire(strct_obj_base& target) {
    book(target, nm_shoot);
    reload_in_steps();
    lock_firing = rules.manual_firing;
    // Only a handle goes into the routine, since the target may be gone by the time a wait ends.
    court_luncher.restart(lunch_missile_ground(target));
    on_launch();
}

routine luncher_mngr::lunch_missile_ground(handle<strct_obj_base> target) {
    if (rules.time_open > 0s)
        co_await wait(rules.time_open);
    for (int point = 0; point < nm_shoot; ++point) {
        // Each launch point gets its own 5 s, checked every 0.1 s, so a turret that swings off
        // between two missiles can catch up.
        for (seconds waited{}; target && !aligned() && waited < longest_wait_to_align; waited += 0.1s)
            co_await wait(0.1s);
        // An aborted salvo does not close: the rails that fired stay empty until a later salvo closes.
        if (!target || !owner.alive() || !aligned())
            co_return;
        // This comes first because `launch` copies the `str_damage` that it sets.
        take_missile();
        launch(point, *target);
        co_await wait(rules.time_shoot);
    }
    // A salvo that a new one cuts short does not close, and its rails stay empty until a later one closes.
    co_await wait(rules.time_close);
    for (int point = 0; point < nm_shoot; ++point)
        show_missile(point, true);
}

// A chosen missile brings its own damage, and a counted one its own reload too.
void luncher_mngr::take_missile() {
    if (rules.all_missiles_ground.empty())
        return;
    pl_controller& player = owner.myplctrl;
    const catalogue_entry& missile = *rules.all_missiles_ground[selected_missile];
    str_damage = myfunc_helper::getallstr_dmg_base(player.settings, missile.base_key);
    if (myfunc_helper::find_missile_unlimited(player.settings, missile.base_key))
        return;
    // On every copy, so that all of them hold the launcher's next salvo until the same moment.
    restart_reload(str_damage.reload_time);
    if (!owner.client) {
        player.reduce_safe_missile(missile.stock_key);
        on_launch();
    }
}

void luncher_mngr::launch(int point, strct_obj_base& target) {
    missile_flight flight{.by = made_by(owner.uid),
                          .start = muzzle(point),
                          .model = rules.missile_model,
                          .str_power_damage = str_damage,
                          .must_move_underwater = rules.ajdar_mode};
    if (!rules.all_missiles_ground.empty())
        flight.kind = rules.all_missiles_ground[selected_missile];
    // Health, even 0, is what puts a missile in the registry, so without `detect_mode` it stays
    // unset.
    if (rules.detect_mode)
        flight.health =
            flight.kind ? owner.myplctrl.settings.GetFloat(flight.kind->health_key, 0) : rules.missile_health;
    set_course(flight, point, target);
    // After `set_course`, since this replaces the scattered point of a ground to ground shot. It
    // also gives a homing torpedo a place to make for if its target goes before the first step.
    if (rules.ajdar_mode)
        flight.target_point = target.position();

    if (drawn()) {
        play_sound(owner.world(), rules.launch_sound, flight.start.position);
        show_missile(point, false);
    }
    launch_missile(owner.myplctrl, std::move(flight));
}

void luncher_mngr::set_course(missile_flight& flight, int point, strct_obj_base& target) const {
    const unit_type kind = target.uid.mytype;
    const bool point_blank = glm::distance(flight.start.position, target.position()) < 10;
    flight.obj_follower = target.self();
    flight.speed = is_aloft(kind) ? 60 : 50;
    flight.rot_speed = is_aloft(kind) ? 50 : point_blank ? 60 : rules.rot_speed;
    // Missiles gain 20 a second, so one fired at a ground target needs 2 s from 10 to 50. Closer
    // than 10 it starts at 50 and turns hard at once.
    flight.tmpspeed = is_aloft(kind) ? rules.first_speed_missile : point_blank ? 50 : 10;
    if (!rules.is_g_to_g || is_aloft(kind))
        return;
    if (kind == unit_type::heli) {
        flight.speed = 60;
        flight.rot_speed = 50;
        return;
    }

    // Points 0 to 3 give 360, 180, 120 and 90 degrees, which scatters the salvo on a circle of
    // radius 1. The point is fixed: with no `obj_follower` the missile does not chase a target
    // that moves off.
    const float angle = 2 * std::numbers::pi_v<float> / float(point + 1);
    flight.obj_follower = nullptr;
    flight.target_point = target.position() + vec3(std::cos(angle), 0, std::sin(angle));
    flight.is_g_to_g = true;
    // Without any turning the missile holds its launch heading until `time_Executed` has passed;
    // only then does `fly` begin to raise this.
    flight.rot_speed = 0;
    flight.time_Executed =
        glm::distance(owner.position(), flight.target_point) > long_shot ? long_climb : rules.time_Executed;
    if (rules.special_speed_gtog_missile > 0)
        flight.speed = rules.special_speed_gtog_missile;
}

void luncher_mngr::show_missile(int point, bool loaded) {
    if (drawn() && owner.view)
        owner.view->show_part(owner.view->part(rules.prefix + "_missile" + std::to_string(point)), loaded);
}

} // namespace vx
