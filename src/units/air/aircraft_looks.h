// How an aircraft looks and sounds: its weapons, gear, engines and bank. Only a drawn world has it, and the
// rules never read what it moves.
#pragma once

#include "core/objects/match_component.h"

namespace vx {

class air_craft;
struct sound_source;

class aircraft_looks final : public match_component {
public:
    void show_missile(const std::vector<int>& load);
    void turn_off(int hardpoint);

private:
    void awake() override;
    void fixed_update() override;
    void lean(bool flying);

    const air_craft* aircraft = nullptr;
    std::vector<object*> hardpoints;
    object *exhausts = nullptr, *healing = nullptr;
    sound_source* engine = nullptr;
    int gear = -1;

    // The body follows the aircraft's heading a little late, which rounds off its sudden turns.
    quat heading = no_rotation;
    float roll = 0;
};

} // namespace vx
