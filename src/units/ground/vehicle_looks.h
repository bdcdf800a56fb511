// How a ground unit looks: rolling and steering wheels, dust, and its end, in which turrets and wheels fly
// off. Only a world that is drawn has it.
#pragma once

#include <vector>

#include "core/messages.h"
#include "core/objects/match_component.h"

namespace vx {

class nav_agent;

class vehicle_looks final : public match_component, public receiver<msg::dead> {
public:
    explicit vehicle_looks(const nav_agent& agent) : agent(agent) {}

    void receive(const msg::dead&) override;

private:
    void awake() override;
    void fixed_update() override;
    float CalculateTurnInput() const;
    routine throw_off(int part);

    const nav_agent& agent;
    std::vector<int> steerableWheels;
    vec3 lastPosition{};
    float currentSteerAngle = 0, targetSteerAngle = 0;
};

} // namespace vx
