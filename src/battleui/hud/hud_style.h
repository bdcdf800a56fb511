// The measures and the small pieces that the parts of the battle screen share.
#pragma once

#include "engine/ui/button.h"

namespace vx::hud {

inline constexpr float margin = 10, gap = 6;
inline constexpr float command_bar_height = 124;

inline constexpr color usable = rgb(0x00ff00), unusable = rgb(0xff0000);

// An icon alone, for the edges of the screen.
struct square_button : ui::button {
    square_button(std::string name, std::string symbol, ui::action on_tap)
        : button(std::move(name), {}, std::move(on_tap)) {
        icon(std::move(symbol)).size(ui::theme::touch_size);
    }
};

inline std::string money_text(int amount) {
    return std::to_string(amount) + "$";
}

} // namespace vx::hud
