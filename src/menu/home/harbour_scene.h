// A base by the sea, seen by a camera that sways slowly before it. Looks alone: nothing here fights.
#pragma once

#include "engine/scene.h"

namespace vx {

class harbour_scene final : public component {
private:
    void awake() override;
};

} // namespace vx
