/*
 * Paints a clan's picture in layers: a shaded cloth, wings if there is room, then a dark disc with
 * its ring and the logo. All of it is scaled from one radius taken from the widget's area, so the
 * same code serves the wide clan card and the small buttons of the editor.
 */
#include "menu/clan/clan_banner.h"

#include <algorithm>

#include "engine/ui/draw_list.h"

namespace vx {

using namespace ui;

namespace {

// The sizes come from the header. Raising one without adding an entry here still compiles, and
// leaves a null name or an empty colour at the end.
constexpr const char* clanLogos[clan_banner::logos] = {"clan",    "crown", "skull", "anchor", "plane",
                                                       "missile", "tank",  "bolt",  "star",   "eye"};
constexpr color clanBackgrounds[clan_banner::backgrounds] = {rgb(0x2a62a8), rgb(0xa3342f), rgb(0x2e7d52),
                                                             rgb(0xb07a1e), rgb(0x6847a6), rgb(0x4b5866)};

} // namespace

clan_banner::clan_banner(int pic, int bg_pic)
    : logo(std::clamp(pic, 1, logos) - 1), background(std::clamp(bg_pic, 1, backgrounds) - 1) {}

void clan_banner::draw(draw_list& out) const {
    const color cloth = clanBackgrounds[background];
    out.box(area, {.fill = cloth,
                   .fill_bottom = theme::shaded(cloth, 0.5f),
                   .radius = theme::control_radius,
                   .border = 1});

    const vec2 middle = area.center();
    const bool winged = area.width() > 200;
    // The longest feather reaches 2.4 radii, and 2.4 × 0.185 = 0.444 of the width, so the wings
    // stay inside the half on each side.
    const float radius = std::min(area.height() * 0.38f, area.width() * (winged ? 0.185f : 0.38f));
    for (int feather = 0; winged && feather < 3; ++feather)
        for (const float side : {-1.f, 1.f}) {
            const float top = -0.42f + 0.3f * feather, reach = 2.4f - 0.35f * feather;
            const auto at = [&](float x, float y) { return middle + vec2(x * side, y) * radius; };
            out.polygon(
                {at(1.12f, top), at(reach, top), at(reach - 0.22f, top + 0.2f), at(1.12f, top + 0.2f)},
                theme::faded(theme::white, 0.3f));
        }
    out.disc(middle, radius, theme::faded(theme::backdrop, 0.55f));
    out.ring(middle, radius, radius * 0.06f, theme::accent);
    out.icon(rect::around(middle, vec2(radius * 1.25f)), clanLogos[logo]);
}

} // namespace vx
