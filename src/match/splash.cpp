/*
 * Paints a gradient, the radar and three rows of hills from back to front, so each nearer and
 * lower row covers the foot of the one behind. The game title is a child widget.
 */
#include "match/splash.h"

#include "engine/ui/containers.h"
#include "engine/ui/draw_list.h"
#include "match/game_title.h"
#include "match/radar_sweep.h"

namespace vx {
namespace {

using namespace ui;

constexpr float radar_height = 250, radar_radius = 205;

} // namespace

void splash::attached() {
    // A strip 500 high has its middle at 250, the height of the radar's centre.
    add<game_title>().anchored(anchor::top_edge).height(2 * radar_height);
}

void splash::draw(draw_list& out) const {
    out.box(area, {.fill = theme::backdrop, .fill_bottom = rgb(0x2b4a66)});
    draw_radar(out, {area.center().x, area.min.y + radar_height}, radar_radius, real_time());
    draw_hills(out, 215, 0, rgb(0x1a2d42));
    draw_hills(out, 160, 2.1f, rgb(0x132233));
    draw_hills(out, 95, 4.7f, theme::backdrop);
}

void splash::draw_hills(draw_list& out, float height, float shift, color fill) const {
    constexpr float stride = 70;
    std::vector<vec2> outline{{area.min.x, area.max.y}};
    // Runs one stride past the width so that the last point reaches the right edge: a width of 100
    // gives points at 0, 70 and 140.
    for (float x = 0; x < area.width() + stride; x += stride) {
        const float rise = 30 * std::sin(x * 0.006f + shift) + 14 * std::sin(x * 0.031f + shift * 3);
        outline.emplace_back(area.min.x + x, area.max.y - height - rise);
    }
    outline.emplace_back(outline.back().x, area.max.y);
    out.polygon(std::move(outline), fill);
}

} // namespace vx
