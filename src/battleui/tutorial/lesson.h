// The steps of the tutorial, from data/battle/tutorial.toml.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace vx {

class catalogue;
struct catalogue_entry;

// What an action step waits for.
enum class learn_act {
    none,
    have_base = 11,
    have_oil,
    show_cancel,
    have_oil_and_upgreaded,
    have_antiair,
    have_airport,
    have_airport_and_pahpod,
    have_info,
    avaible_enemy,
    pahpod_shot,
};

// What a step's arrow leads to.
struct learn_target {
    // So far from the flag of the player in that slot.
    struct spot {
        int slot = 0;
        vec3 offset{};
        // The widget is dropped where the minimap shows the place, wherever the camera is.
        bool on_minimap = false;
    };

    std::string widget;
    // The player's building or unit that must be selected first, since the widget is its card.
    const catalogue_entry* card_of = nullptr;
    // Where the widget is to be dragged; without a widget, the place to look at.
    std::optional<spot> place;
};

struct mylearn {
    std::string text;
    learn_target arrow;
    learn_act nm_act = learn_act::none;
};

// Throws content_error.
std::vector<mylearn> read_lesson(const catalogue& items);

} // namespace vx
