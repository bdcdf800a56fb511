// Now and then a flash, and the thunder after it.
#pragma once

#include "engine/scene.h"

namespace vx {

class Lightning final : public component {
public:
    // Seconds: dark between flashes, lit after the thunder, and from the flash to its thunder.
    float lightningOffMin = 5, lightningOffMax = 30, lightningOnMin = 0.05f, lightningOnMax = 0.1f,
          soundDelayMin = 0.25f, soundDelayMax = 2;
    // Shown from the flash through the thunder to the end of the lit time.
    bool flashing = false;

private:
    void start() override { run(cycle()); }
    routine cycle();
};

} // namespace vx
