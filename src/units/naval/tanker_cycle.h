// A tanker's round trip: to the nearest rig of its owner, load, home to the yard, unload, and again. Every
// copy runs it, and the owner's state replaces a peer's once a second.
#pragma once

#include "core/objects/match_component.h"
#include "protocol/commands.h"

namespace vx {

class navy_movement;
class oil_rig;
struct strct_oil_rig;

class tanker_cycle final : public match_component {
public:
    static constexpr float capacity = 1000;

    explicit tanker_cycle(navy_movement& ship) : ship(ship) {}

    float tracker_oil_amount = 0;
    // The fill of the oil gauge, which only the load and unload steps change: a received state does not.
    float percent_oil = 0;
    tracker_mode mymode = tracker_mode::must_go_near_oil;

    bool auto_track_on() const { return switched_on; }
    // Resumes at the step it stood at, or goes home first with oil on board. Ground battles have no cycle.
    void action_oilrig_auto();
    // The cycle ends at its next look at the stop flag; a slot or a place in a queue that it holds stays
    // held.
    void action_stop_tracker_move();
    // A sunk tanker's cycle ends where it stands.
    void end() { cycle.stop(); }

    void send_data_tanker_to_sv(strct_obj state);
    // `recive_data_tanker_from_sv`: the owner's step and load replace this copy's.
    void take_state(const strct_obj& state);

private:
    // `find_all_oil_rig`: oil mode 1 takes the room's one rig; in mode 2 the player controller's list of
    // every rig is the one searched.
    void start() override;
    routine StartCycleAsync();
    // Ends wherever the way ends; a stop while under way makes it fail, which switches the cycle off.
    routine MoveAgentAsync(vec3 destination);
    void OnAgentFailure() { action_stop_tracker_move(); }
    routine wait_for_landing();
    void load_oil();
    void unload_oil();
    bool chk_tracker_can_land() const;

    strct_oil_rig& slot_on(oil_rig& rig) const;
    bool serves_owner(const oil_rig& rig) const;
    oil_rig* find_near_oil_rig() const;
    // Leaves a rig that is no longer the owner's, and the slot it held there.
    bool chk_oil_rig_is_mine();
    void find_my_base();
    float oil_mode() const;

    navy_movement& ship;
    handle<oil_rig> oil_rig_obj;
    bool switched_on = false, is_stoped_tracker = false;
    routine_slot cycle;
};

} // namespace vx
