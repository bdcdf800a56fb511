// The markers that a player can put on the map. Their places in the list travel between the players.
#pragma once

#include "engine/math.h"

namespace vx {

struct marker_kind {
    const char *label, *symbol;
    color tint;
};

inline constexpr marker_kind list_txt_pointer[] = {
    {"حمله کن", "attack", rgb(0xff6a5c)}, {"دفاع کن", "shield", rgb(0x5cb8f5)},
    {"کمک!", "health", rgb(0x5fd68b)},    {"خطر", "alert", rgb(0xffb938)},
    {"شناسایی کن", "eye", rgb(0xc79bff)}, {"در راهم", "move", rgb(0xeef3f8)},
};

} // namespace vx
