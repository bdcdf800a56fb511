// Now and then a flash, and the thunder after it.
#pragma once

#include "engine/scene.h"

namespace vx {

class Lightning final : public component {
public:
    bool flashing = false;

private:
    void awake() override { run(cycle()); }
    routine cycle();
};

} // namespace vx
