// What counts as a card's effect: the things of one world that the rules or a player can notice. Cool-downs,
// card rows, stocks and the card's own price are not among them. A card that changes something else adds it
// here.
#pragma once

#include <cstddef>

namespace vx {
class pl_controller;
}

namespace vx::lab {

// A digest, which is the same for two worlds in the same state. `paid` is taken as if still in the wallet.
std::size_t world_state(pl_controller& player, int paid);

} // namespace vx::lab
