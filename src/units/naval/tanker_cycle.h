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
    tracker_mode mymode = tracker_mode::must_go_near_oil;

    bool auto_track_on() const { return switched_on; }
    // A tanker with oil on board goes home first. Ground battles have no cycle.
    void action_oilrig_auto();
    void action_stop_tracker_move();

    void send_data_tanker_to_sv(strct_obj state);
    void take_state(const strct_obj& state);

private:
    routine StartCycleAsync();
    routine MoveAgentAsync(vec3 destination);
    routine wait_for_landing();
    routine load();
    routine go_to_base();
    // False when the yard has gone.
    task<bool> unload();
    void unload_oil();

    strct_oil_rig& slot_on(oil_rig& rig) const;
    bool serves_owner(const oil_rig& rig) const;
    oil_rig* find_near_oil_rig() const;
    // Leaves a rig that is no longer the owner's.
    bool chk_oil_rig_is_mine();
    void free_slot();
    void find_my_base();
    float oil_mode() const;

    navy_movement& ship;
    handle<oil_rig> oil_rig_obj;
    bool switched_on = false;
    routine_slot cycle;
};

} // namespace vx
