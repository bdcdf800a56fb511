// How an aircraft looks: its weapons, gear, engines and bank. Only a drawn world has it, and the
// rules never read what it moves.
#pragma once

#include "core/objects/match_component.h"

namespace vx {

class air_craft;

class aircraft_looks final : public match_component {
public:
    void show_missile(const std::vector<int>& load);
    void turn_off(int hardpoint);

private:
    void awake() override;
    void fixed_update() override;
    void lean();

    const air_craft* aircraft = nullptr;
    std::vector<object*> hardpoints;
    object *exhausts = nullptr, *healing = nullptr;
    int gear = -1;

    float roll = 0;
};

} // namespace vx
