// A computer player's purse. Being on its object, it is also how the rules find that player.
#pragma once

#include "core/player/wallet.h"
#include "engine/scene.h"

namespace vx {

struct money_ai final : component {
    explicit money_ai(std::string owner) : owner(std::move(owner)) {}

    const std::string owner;
    wallet money;
};

} // namespace vx
