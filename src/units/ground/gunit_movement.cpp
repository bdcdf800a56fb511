/*
 * Takes a ground unit from its order to its arrival. A card that `accepts` lets through reaches
 * `carry_out`, which sends the unit to a point or starts an attack; a chase goes through the same
 * `MoveTo`. That sets the agent's goal and restarts a single watch routine, which swaps a blocked
 * goal for a free one and, on arrival, asks the tunnel to take the unit in. These steps share
 * `mytunnel`, `hasArrived` and `basedestination`, so their order matters.
 */
#include "units/ground/gunit_movement.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/looks.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/shapes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "units/ground/safe_destination.h"
#include "units/ground/tunnel_mouth.h"
#include "units/ground/vehicle_looks.h"
#include "units/weapons/armament.h"
#include "units/weapons/luncher_mngr.h"

namespace vx {
namespace {

constexpr seconds radar_warm_up = 3s;
constexpr float search_radius = 150, storage_height = 500;
constexpr int search_attempts = 30;

std::string text_of(vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// The same on every copy of the unit.
std::uint64_t seed_of(const std::string& id) {
    // A polynomial in base 131 that wraps around at 64 bits: "ab" gives 97 * 131 + 98 = 12805. The
    // order of the letters counts, so "ba" gives another seed.
    std::uint64_t seed = 0;
    for (const unsigned char letter : id)
        seed = seed * 131 + letter;
    return seed;
}

} // namespace

gunit_movement::definition::definition(blueprint& plan)
    : unit_core::definition(plan, "drive"), builds(plan.item.data["tractor_builder"].flag()) {
    const module_entry* launcher = plan.item.module("luncher");
    if (!launcher)
        return;
    // A card's place in this list becomes its `nm_aircraft`, which `special_face` and
    // `select_missile` use as the missile's number, so the order must stay that of the launcher's
    // own list.
    for (const auto& name : launcher->data["missiles"].items()) {
        const catalogue_entry& missile = plan.items.referenced(name);
        auto& card = special.emplace_back(card_template(plan, "unit_attack"));
        card.name = missile.name;
        card.picture = missile.model;
        card.icon.clear();
        card.key_cost = missile.cost_key;
        card.key_size_action = myfunc_helper::find_radius_damage(missile.base_key);
    }
    // Only its special cards free such a launcher.
    if (!special.empty())
        attack.reset();
}

void gunit_movement::awake() {
    unit_core::awake();
    if (debug_mode)
        log_info(world(), fmt::format("Area Index: {}", 1 << (int(agent().area) % 32)));
}

void gunit_movement::start() {
    set_up(unit_radar::reveal::for_a_while, radar_warm_up);
    read_launcher_sight();
    if (rules.builds)
        self().add<tractor_builder>(entry().item->base_key);
    if (myplctrl().drawn)
        self().add<vehicle_looks>(agent());
    // The missile cards show stock and reload time, so a launch has to refresh the row. Having
    // special cards is also the condition for calling `first_launcher`, which takes the front of
    // the launcher list and needs one to be there.
    if (!rules.special.empty())
        first_launcher().on_launch.subscribe(*this, [this] { chk_card(); });
}

void gunit_movement::read_launcher_sight() {
    const std::string& key = entry().item->base_key;
    const auto is_set = [&](const std::string& flag) { return settings().GetInt(flag, 0) == 1; };
    // This first flag gates the other three: unless it is exactly 1, the launchers keep their
    // default sight whatever the rest say. A flag that was never stored reads as 0.
    if (!arms() || !is_set(myfunc_helper::find_canShootAntiRadar(key)))
        return;
    chase_sees_stealthy_missiles = true;
    arms()->launcher_sight = {.missile = is_set(myfunc_helper::find_can_shoot_missile_anti_radar(key)),
                              .dron = is_set(myfunc_helper::find_can_shoot_dron_anti_radar(key)),
                              .airplane = is_set(myfunc_helper::find_can_shoot_aircraft_anti_radar(key))};
}

luncher_mngr& gunit_movement::first_launcher() const {
    return *get<armament>()->launchers().front();
}

std::vector<card_face> gunit_movement::card_row() {
    auto row = unit_core::card_row();
    for (int missile = 0; missile < int(rules.special.size()); ++missile)
        row.push_back(special_face(missile));
    return row;
}

card_face gunit_movement::special_face(int missile) {
    const luncher_mngr& launcher = first_launcher();
    const catalogue_entry& kind = *launcher.rules.all_missiles_ground[missile];
    // The stocks in this device's settings are the local player's alone.
    const bool counted = !client() && !myfunc_helper::find_missile_unlimited(settings(), kind.base_key);
    // A negative stored stock counts as none.
    const int stock = std::max(0, settings().GetInt(kind.stock_key, 0));
    const bool none_left = counted && stock == 0;

    card_face face = face_of(rules.special[missile], special_card);
    face.nm_aircraft = missile;
    face.txt_count_missile = counted ? std::to_string(stock) : "∞";
    // Rounded up, so that 2.1 s left shows as 3 and the card reaches 0 only when the launcher is
    // ready. With no stock the time is 0, yet `choosed` is still set, as it is during a reload.
    face.remain_time = none_left ? 0 : std::ceil(launcher.reload_left());
    face.choosed = none_left || face.remain_time > 0;
    return face;
}

bool gunit_movement::accepts(const strct_card& card) const {
    // A unit stored in a tunnel is switched off, and so refuses every card until `restart`.
    if (!self().active())
        return false;
    if (card.nm_card != special_card)
        return unit_core::accepts(card);
    const auto* target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    // The cast also rejects negative numbers: -1 becomes the largest `size_t`, which is never
    // below the number of special cards.
    return std::size_t(card.nm_aircraft) < rules.special.size() && target && target->alive() &&
           target->team != entry().team;
}

void gunit_movement::carry_out(const strct_card& card) {
    // Any new order first forgets the tunnel and ends the watch of the last move; otherwise an
    // attack could still end with the unit going into the tunnel it was sent to before.
    mytunnel = nullptr;
    monitorRoutine.stop();
    if (card.nm_card == move_card) {
        give_up_target();
        const auto* named = myplctrl().all_objs.find_obj_with_id(card.uid_target);
        const auto* tunnel =
            named && named->uid.owner == myuid().owner ? named->get<tunnel_mouth>() : nullptr;
        // `MoveTo` clears `mytunnel` by way of `drive_to`, so the tunnel may be stored only after
        // this call. That is early enough, because the watch waits half a second before its first
        // check.
        MoveTo(tunnel ? tunnel->pos_move() : card.target_pos);
        if (tunnel)
            mytunnel = named->self();
    } else {
        // The missile is chosen on all launchers, not just the one whose reload the card shows,
        // and they are unlocked before the attack starts.
        if (card.nm_card == special_card)
            for (auto* launcher : get<armament>()->launchers()) {
                launcher->select_missile(card.nm_aircraft);
                launcher->unlock();
            }
        start_attack(card);
        // A missile chosen puts the unit's row up on its owner's game, whatever the panel showed meanwhile.
        if (card.nm_card == special_card)
            show_card();
    }

    // A group's cards stay as they are.
    if (mytunnel && !client())
        myplctrl().panel.clear();
    else if (card.list_multi.empty())
        chk_card();
}

void gunit_movement::MoveTo(vec3 destination) {
    if (debug_mode) {
        log_info(world(), "move to:" + text_of(destination));
        draw_debug_line(destination);
    }
    drive_to(destination);
    monitorRoutine.restart(MonitorDestination());
}

void gunit_movement::draw_debug_line(vec3 to) {
    if (!myplctrl().drawn)
        return;
    auto& made = world().create("debug line");
    made.add<line_view>().points = {position(), to};
    destroy_after(made, 5s);
}

void gunit_movement::drive_to(vec3 target) {
    mytunnel = nullptr;
    hasArrived = false;
    basedestination = flat(target);
    agent().stopped = false;
    // Seeded from the unit's id and the whole part of the target's x, not from a shared generator:
    // each copy of the unit draws the same priority for the same order, while units sent to one
    // point mostly get different ones.
    agent().avoidance_priority = random_source(seed_of(myuid().id) + std::int64_t(target.x)).range(0, 99);
    agent().set_destination(basedestination);
    // Taking the value out of `indoors` makes the roll-out start once, with the first drive after
    // `wait_indoors`; later orders find it empty.
    if (indoors)
        run(roll_out(*std::exchange(indoors, std::nullopt)));
}

// Once in range the attack ends, and with it the watch over the chase.
bool gunit_movement::engage(strct_obj_base& target) {
    arms()->offer_target(target);
    monitorRoutine.stop();
    return false;
}

routine gunit_movement::MonitorDestination() {
    safe_destination search(agent(), seed_of(myuid().id));
    search.debug_mode = debug_mode;
    const auto note = [&](std::string_view line) {
        if (debug_mode)
            log_info(world(), line);
    };
    note("start monitor " + text_of(basedestination));
    vec3 goal = basedestination;
    while (!hasArrived) {
        co_await wait(0.5s);
        // Measured to the current goal, so reaching a replacement counts as arriving, even if the
        // ordered point is still some way off.
        if (flat_distance(position(), goal) <= agent().stopping_distance) {
            note("3");
            hasArrived = true;
            continue;
        }
        const bool path = search.CheckPathExists(position(), goal), taken = search.check_pos_obstacle(goal);
        if (!path || taken) {
            note("not in distination");
            if (!path)
                note("path has problem");
            if (taken)
                note("tank at distination");
            // The search starts from the ordered point, not from the last replacement, so repeated
            // swaps don't carry the unit further and further away.
            goal = search.FindSafePositionNearDestination(basedestination, search_radius, search_attempts);
            if (debug_mode)
                draw_debug_line(goal);
            agent().set_destination(goal);
        } else {
            agent().set_destination(goal);
            note("distination is ok and not obstactle");
        }
    }
    // The member is emptied before the call, so one arrival asks once. If the tunnel is gone or
    // doomed by now, the unit just stays where it stopped.
    if (const auto tunnel = std::exchange(mytunnel, nullptr); tunnel && !tunnel->doomed())
        tunnel->get<tunnel_mouth>()->request_add_tunnel(*this);
    note("end monitor " + text_of(goal));
}

void gunit_movement::wait_indoors(float way_out) {
    indoors = way_out;
    // With the agent off, `roll_out` alone moves the unit; it switches the agent on again at the
    // end.
    agent().enabled = false;
}

routine gunit_movement::roll_out(float way_out) {
    // The way left shrinks by the step just made: at a pace of 5 and a step of 0.02 s, the unit
    // moves 0.1 and 0.1 is taken off. With no way to go, the body never runs and the agent is
    // enabled at once.
    for (float pace = 0; way_out > 0; way_out -= pace * step_time) {
        co_await next_step();
        pace = move_towards(pace, agent().speed, agent().acceleration * step_time);
        self().set_position(position() + self().forward() * pace * step_time);
    }
    agent().enabled = true;
}

void gunit_movement::go_underground() {
    monitorRoutine.stop();
    stop_all();
    if (is_selected())
        myplctrl().panel.select(nullptr);
    // The height is flattened before the lift, so it ends at `storage_height` and doesn't add up
    // over several stays.
    self().set_position(flat(position()) + axis::up * storage_height);
    self().set_active(false);
}

void gunit_movement::restart(const pose& at) {
    stop_routines();
    self().set_pose({flat(at.position), at.rotation});
    self().set_active(true);
    // The object was moved without its agent, which must be told the new place; dropping the path
    // keeps it from driving on to the goal it had before it went in.
    agent().warp(position());
    agent().reset_path();
    set_up(unit_radar::reveal::for_a_while, radar_warm_up);
}

void gunit_movement::receive(const msg::dead& message) {
    // Stopped before the core handles the death, so that the watch sets no new goal for a dead
    // unit.
    monitorRoutine.stop();
    unit_core::receive(message);
}

} // namespace vx
