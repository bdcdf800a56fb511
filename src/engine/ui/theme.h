// The one look of the interface: dark translucent panels, and amber for what matters.
#pragma once

#include "engine/math.h"

namespace vx::ui::theme {

inline constexpr color white = rgb(0xffffff), none = rgb(0, 0);

inline constexpr color text = rgb(0xeef3f8), muted = rgb(0x9fb0c3), on_accent = rgb(0x241703);
inline constexpr color accent = rgb(0xffb938);
inline constexpr color good = rgb(0x5fd68b), danger = rgb(0xf0605a), info = rgb(0x5cb8f5);

inline constexpr color backdrop = rgb(0x0b121b), scrim = rgb(0x04070c, 0.66f);
inline constexpr color panel = rgb(0x131e2c, 0.9f), solid_panel = rgb(0x152131);
inline constexpr color card = rgb(0x9fc4f0, 0.09f), well = rgb(0x03070d, 0.5f);
inline constexpr color control = rgb(0x2c3f57), outline = rgb(0xbcd7f7, 0.15f);

// Text sizes
inline constexpr float caption = 16, body = 20, heading = 24, title = 30, display = 48;

inline constexpr float gap = 10, padding = 16, radius = 14, control_radius = 10;
// The least height and width of anything that a finger must hit.
inline constexpr float touch_size = 48;

constexpr color faded(color base, float alpha) {
    return {base.r, base.g, base.b, base.a * alpha};
}
// Below 1 darkens and above 1 lightens.
constexpr color shaded(color base, float light) {
    return {base.r * light, base.g * light, base.b * light, base.a};
}

} // namespace vx::ui::theme
