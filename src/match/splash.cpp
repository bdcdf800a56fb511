#include "match/splash.h"

#include "engine/ui/containers.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "match/game_title.h"

namespace vx {
namespace {

using namespace ui;

constexpr float radar_height = 250, radar_radius = 205, degrees_per_second = 70;

vec2 on_circle(vec2 center, float degrees, float radius) {
    return center + radius * vec2(std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees)));
}

} // namespace

void splash::attached() {
    add<game_title>().anchored(anchor::top_edge).height(2 * radar_height);
}

void splash::draw(draw_list& out) const {
    out.box(area, {.fill = theme::backdrop, .fill_bottom = rgb(0x2b4a66)});
    draw_radar(out, {area.center().x, area.min.y + radar_height});
    draw_hills(out, 215, 0, rgb(0x1a2d42));
    draw_hills(out, 160, 2.1f, rgb(0x132233));
    draw_hills(out, 95, 4.7f, theme::backdrop);
}

void splash::draw_radar(draw_list& out, vec2 center) const {
    const color grid = theme::faded(theme::info, 0.16f);
    out.disc(center, radar_radius, theme::faded(theme::backdrop, 0.45f));
    for (const float share : {0.34f, 0.67f, 1.f})
        out.ring(center, radar_radius * share, 1.5f, grid);
    for (int mark = 0; mark < 72; ++mark) {
        const float degrees = float(mark) * 5, length = mark % 6 == 0 ? 16 : 7;
        out.line(on_circle(center, degrees, radar_radius + 5),
                 on_circle(center, degrees, radar_radius + 5 + length), 2, theme::faded(theme::info, 0.3f));
    }

    // Ever shorter wedges, laid over each other, make the beam's fading trail.
    const auto beam = float(std::fmod(real_time() * degrees_per_second, 360));
    for (int trail = 3; trail <= 60; trail += 3) {
        std::vector<vec2> wedge{center};
        for (int behind = 0; behind <= trail; behind += 3)
            wedge.push_back(on_circle(center, beam - float(behind), radar_radius));
        out.polygon(std::move(wedge), theme::faded(theme::info, 0.011f));
    }
    out.line(center, on_circle(center, beam, radar_radius), 2, theme::faded(theme::info, 0.35f));

    for (const vec2 contact :
         {vec2(24, 0.8f), vec2(38, 0.68f), vec2(142, 0.86f), vec2(205, 0.74f), vec2(322, 0.83f)}) {
        const float since = std::fmod(beam - contact.x + 360, 360.f) / 360;
        out.disc(on_circle(center, contact.x, radar_radius * contact.y), 5,
                 theme::faded(theme::accent, 1 - since));
    }
}

void splash::draw_hills(draw_list& out, float height, float shift, color fill) const {
    constexpr float stride = 70;
    std::vector<vec2> outline{{area.min.x, area.max.y}};
    for (float x = 0; x < area.width() + stride; x += stride) {
        const float rise = 30 * std::sin(x * 0.006f + shift) + 14 * std::sin(x * 0.031f + shift * 3);
        outline.emplace_back(area.min.x + x, area.max.y - height - rise);
    }
    outline.emplace_back(outline.back().x, area.max.y);
    out.polygon(std::move(outline), fill);
}

} // namespace vx
