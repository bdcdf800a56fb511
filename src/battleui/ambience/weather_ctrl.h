// The weather of a battle: its particles, its sound and its light. The setting "weather" chooses it, and the
// player can switch it off at any time. It is a look alone.
#pragma once

#include "engine/graphics/environment.h"

namespace vx {

class weather_ctrl final : public component {
public:
    struct kind;

    // Follows the stored weather and the player's switch for it.
    void set_weather();

private:
    void start() override;
    void update(float dt) override;
    void set_light();

    const kind* current = nullptr;
    handle<object> effect;
    handle<environment> air;
    // The map's own light.
    color fair_sun{}, fair_haze{};
    float fair_haze_start = 0, fair_haze_end = 0;
};

} // namespace vx
