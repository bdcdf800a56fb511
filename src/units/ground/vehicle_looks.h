// How a ground unit looks and sounds: rolling and steering wheels, dust, the engine, and its end, in which
// turrets and wheels fly off. Only a world that is drawn has it.
#pragma once

#include <vector>

#include "core/messages.h"
#include "core/objects/match_component.h"

namespace vx {

class nav_agent;
struct sound_source;

class vehicle_looks final : public match_component, public receiver<msg::dead> {
public:
    explicit vehicle_looks(const nav_agent& agent) : agent(agent) {}

    void receive(const msg::dead&) override;

private:
    void awake() override;
    void fixed_update() override;
    float CalculateTurnInput(float speed) const;
    routine throw_off(int part);
    routine sink();

    const nav_agent& agent;
    std::vector<int> steerableWheels;
    sound_source* engine = nullptr;
    vec3 lastPosition{};
    float last_speed = 0, currentSteerAngle = 0;
};

} // namespace vx
