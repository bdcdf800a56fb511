// The game's name, in both scripts.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

struct game_title final : ui::chained<game_title> {
    explicit game_title(float size = 84);
};

} // namespace vx
