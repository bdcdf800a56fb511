/*
 * One coroutine runs the tanker's trip as a state machine: mymode names the step, and a turn of
 * the loop carries that step out and picks the next. action_oilrig_auto starts it, while
 * action_stop_tracker_move raises a flag that the coroutine reads between its waits. Since mymode
 * outlives the coroutine, a later start can go on from it. Tankers keep out of each other's way
 * through the rig's slot: tacker_landed names the one that has claimed it, and waitingQueue holds
 * those in line. The rig can be lost during a wait, so it is checked again before it is used.
 */
#include "units/naval/tanker_cycle.h"

#include <cmath>

#include "core/capture/capture_point.h"
#include "core/capture/oil_rig.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "units/naval/home_yard.h"
#include "units/naval/navy_movement.h"

namespace vx {
namespace {

using enum tracker_mode;

// Cut to a whole number once, so that the load, the score and the wallet all move by the same
// amount.
constexpr int oil_step = int(tanker_oil_step);

} // namespace

void tanker_cycle::start() {
    // Oil mode 1 has one rig for the room.
    if (oil_mode() == 1 && !oil_rig_obj && !myplctrl().all_oil_rig.empty())
        oil_rig_obj = myplctrl().all_oil_rig.front();
}

void tanker_cycle::action_oilrig_auto() {
    // A second call while the cycle is on must change nothing, or the restart below would throw
    // away the step under way.
    if (switched_on || myplctrl().match.room.battle_mode == map_kind::ground)
        return;
    is_stoped_tracker = false;
    switched_on = true;
    if (tracker_oil_amount > 0)
        mymode = must_go_to_base;
    // A routine that a stop left inside a wait would end at its next look; this one takes over at once.
    cycle.restart(StartCycleAsync());
}

void tanker_cycle::action_stop_tracker_move() {
    is_stoped_tracker = true;
    switched_on = false;
    oil_rig_obj = nullptr;
}

routine tanker_cycle::StartCycleAsync() {
    while (!is_stoped_tracker) {
        // The rig check runs first in every mode because it also lets go of a lost rig. Only the
        // way home and the unloading can go on without one.
        if (!chk_oil_rig_is_mine() && mymode != must_go_to_base && mymode != tracker_mode::unload_oil) {
            if (tracker_oil_amount > 0) {
                mymode = must_go_to_base;
                continue;
            }
            // An empty tanker finds a rig, then goes on at the step it stood at.
            oil_rig_obj = find_near_oil_rig();
            // Waits even when a rig was found; without the wait, a search that finds none would
            // spin in this loop without end.
            co_await wait(1s);
            continue;
        }

        switch (mymode) {
        case must_go_near_oil:
            // The check at the top of the loop has just confirmed the rig and nothing was awaited
            // since, so it can be dereferenced here.
            co_await MoveAgentAsync(slot_on(*oil_rig_obj).point_before_landaing);
            mymode = must_wait_landing;
            break;
        case must_wait_landing:
            if (chk_tracker_can_land() && chk_oil_rig_is_mine()) {
                mymode = must_go_to_oil_landing;
                break;
            }
            // This also returns on a stop or a lost rig. The mode then stays as it is, and after a
            // loss the top of the loop looks for another rig.
            co_await wait_for_landing();
            if (oil_rig_obj && !is_stoped_tracker)
                mymode = must_go_to_oil_landing;
            break;
        case must_go_to_oil_landing:
            // The slot is claimed before the ship moves in, so that others see it taken during the
            // approach and not only once it has landed.
            slot_on(*oil_rig_obj).tacker_landed = self();
            co_await MoveAgentAsync(slot_on(*oil_rig_obj).point_landaing);
            mymode = tracker_mode::load_oil;
            break;
        case tracker_mode::load_oil: {
            bool lost_empty = false;
            while (!is_stoped_tracker && tracker_oil_amount < capacity && !lost_empty) {
                if (chk_oil_rig_is_mine()) {
                    co_await wait(1s);
                    load_oil();
                } else if (tracker_oil_amount > 0) {
                    // The rig was lost with oil on board. The stop clears switched_on, without
                    // which the next call would return at once; that call then sets the way home
                    // and starts a new cycle, so this one has to end here.
                    action_stop_tracker_move();
                    action_oilrig_auto();
                    co_return;
                } else {
                    // Empty, it looks for another rig, and loads again once it has one.
                    co_await wait(1s);
                    lost_empty = true;
                }
            }
            if (!lost_empty)
                mymode = must_go_to_base;
            break;
        }
        case must_go_to_base:
            // A tanker without a base looks for one each second. If it is stopped before it finds
            // one, the mode stays on the way home for the next start.
            while (!is_stoped_tracker && !ship.mybase) {
                find_my_base();
                co_await wait(1s);
            }
            if (!ship.mybase)
                co_return;
            if (oil_rig_obj)
                slot_on(*oil_rig_obj).tacker_landed = nullptr;
            co_await MoveAgentAsync(ship.mybase->get<INavyItem>()->pos_extract());
            mymode = tracker_mode::unload_oil;
            break;
        case tracker_mode::unload_oil:
            while (!is_stoped_tracker && tracker_oil_amount > 0) {
                if (!ship.mybase) {
                    is_stoped_tracker = true;
                    co_return;
                }
                co_await wait(1s);
                unload_oil();
            }
            co_await wait(0.5s);
            mymode = must_go_near_oil;
            break;
        }
    }
}

routine tanker_cycle::MoveAgentAsync(vec3 destination) {
    is_stoped_tracker = false;
    nav_agent& agent = ship.agent();
    agent.stopped = false;
    agent.set_destination(flat(destination));
    // The path is tested before the first wait: if the agent has none right after it was given its
    // destination, the routine ends at once and the cycle goes on to its next step.
    for (;; co_await next_frame()) {
        if (!agent.has_path() || is_stoped_tracker) {
            if (is_stoped_tracker)
                OnAgentFailure();
            co_return;
        }
    }
}

// Its turn comes at the head of the queue with the slot free. A stop, or the loss of the rig, ends the wait,
// and it leaves the queue.
routine tanker_cycle::wait_for_landing() {
    slot_on(*oil_rig_obj).waitingQueue.emplace_back(self());
    while (!is_stoped_tracker && chk_oil_rig_is_mine()) {
        strct_oil_rig& slot = slot_on(*oil_rig_obj);
        // Empty handles are dropped so that a tanker that is gone cannot block the head of the
        // queue. This tanker's own entry remains, so front has something to read.
        std::erase_if(slot.waitingQueue, [](const handle<object>& each) { return !each; });
        if (slot.waitingQueue.front() == &self() && chk_tracker_can_land())
            co_return slot.waitingQueue.pop_front();
        co_await next_frame();
    }
    // After a loss oil_rig_obj is already null and no longer tells which queue was joined, so the
    // queues of all rigs are searched.
    for (auto* rig : myplctrl().all_oil_rig)
        std::erase(slot_on(*rig).waitingQueue, &self());
}

void tanker_cycle::load_oil() {
    tracker_oil_amount += oil_step;
    percent_oil = tracker_oil_amount / capacity;
    tracker_oil_amount = std::min(capacity, tracker_oil_amount);
}

// Each step is credited by oil mode: 1 adds to the owner's score, 2 pays the owner, and with
// another value the oil just leaves the ship.
void tanker_cycle::unload_oil() {
    tracker_oil_amount -= oil_step;
    percent_oil = tracker_oil_amount / capacity;
    tracker_oil_amount = std::max(0.f, tracker_oil_amount);
    if (oil_mode() == 1)
        myplctrl().scores.set_oil_result(oil_step, myuid().owner);
    if (oil_mode() != 2)
        return;
    // Only a wallet kept here takes it: the local player's or a computer player's. A replay keeps none for
    // its players, so the tanker credits nobody there.
    if (myplctrl().match.its_replay && !myplctrl().wallet_of(myuid().owner))
        return;
    myplctrl().pay(myuid().owner, oil_step);
}

bool tanker_cycle::chk_tracker_can_land() const {
    return !slot_on(*oil_rig_obj).tacker_landed;
}

// All tankers of one owner share one slot on a rig. With two slots, the owners at index 0 and 2
// both get slot 0. The rig must have at least one slot, since the remainder by zero is undefined.
strct_oil_rig& tanker_cycle::slot_on(oil_rig& rig) const {
    return rig.landing_str[myplctrl().get_netid_index(myuid().owner) % rig.landing_str.size()];
}

// The one rig of oil mode 1 cannot be captured, and serves everybody.
bool tanker_cycle::serves_owner(const oil_rig& rig) const {
    const auto* held = rig.get<capture_point>();
    return !held || held->owner == myuid().owner;
}

// Rigs whose slot is taken are passed over, and null comes back when none is left. Of rigs at 300,
// 120 and 120, the second is chosen, as an equal distance does not replace an earlier find.
oil_rig* tanker_cycle::find_near_oil_rig() const {
    oil_rig* nearest = nullptr;
    float least = 999999;
    for (auto* rig : myplctrl().all_oil_rig) {
        const float distance = glm::distance(rig->position(), position());
        if (distance < least && serves_owner(*rig) && !slot_on(*rig).tacker_landed) {
            nearest = rig;
            least = distance;
        }
    }
    return nearest;
}

bool tanker_cycle::chk_oil_rig_is_mine() {
    if (!oil_rig_obj)
        return false;
    if (serves_owner(*oil_rig_obj))
        return true;
    // The slot is cleared only if this tanker holds it, so that losing a rig while queueing does
    // not free the slot under another tanker.
    if (strct_oil_rig& slot = slot_on(*oil_rig_obj); slot.tacker_landed == &self())
        slot.tacker_landed = nullptr;
    oil_rig_obj = nullptr;
    return false;
}

void tanker_cycle::find_my_base() {
    for (auto* building : myplctrl().all_objs.buildings_of(myuid().owner))
        if (!ship.mybase && building->get<INavyItem>())
            ship.mybase = building->self();
}

float tanker_cycle::oil_mode() const {
    return settings().GetFloat("sv_is_oil_mode", 2);
}

void tanker_cycle::send_data_tanker_to_sv(strct_obj state) {
    state.oil = tracker_oil_amount;
    state.mymode = mymode;
    command_sink& sv = myplctrl().sv;
    sv.sv_send_data_pos_rot_tanker({myuid().id, state});
    if (const auto* record = myplctrl().match.find_player(myuid().owner); record && oil_mode() == 1)
        sv.sv_send_data_pl_oil(myuid().owner, record->oil);
}

void tanker_cycle::take_state(const strct_obj& state) {
    // A load that is not finite drops the whole report, its step included, because clamp would let
    // a NaN through.
    if (!std::isfinite(state.oil))
        return;
    // A running cycle reads this at its next turn; a step still under way may overwrite it as it
    // finishes.
    mymode = state.mymode;
    tracker_oil_amount = std::clamp(state.oil, 0.f, capacity);
    myplctrl().scores.set_oil_result(0, myuid().owner);
}

} // namespace vx
