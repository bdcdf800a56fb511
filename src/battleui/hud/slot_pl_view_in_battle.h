// One player's number, colours and name. It is a row: a voice button can be added to its end.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

struct match_state;

struct slot_pl_view_in_battle final : ui::row {
    slot_pl_view_in_battle(const match_state& match, int slot);
};

} // namespace vx
