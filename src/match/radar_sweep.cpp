/*
 * Draws one frame of the radar from `time` alone: disc, rings and scale, then the beam with its
 * trail, then the contacts. Nothing is kept between frames, so beam and contacts agree because
 * both come from the same angle.
 */
#include "match/radar_sweep.h"

namespace vx {

using namespace ui;

namespace {

// A full turn takes 360 / 70, about 5.1 seconds.
constexpr float degrees_per_second = 70;

// Angle 0 gives (0, -radius) and 90 gives (radius, 0): clockwise from the top when y grows
// downwards.
vec2 on_circle(vec2 center, float degrees, float radius) {
    return center + radius * vec2(std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees)));
}

} // namespace

void draw_radar(draw_list& out, vec2 center, float radius, double time) {
    const color grid = theme::faded(theme::info, 0.16f);
    out.disc(center, radius, theme::faded(theme::backdrop, 0.45f));
    for (const float share : {0.34f, 0.67f, 1.f})
        out.ring(center, radius * share, 1.5f, grid);
    for (int mark = 0; mark < 72; ++mark) {
        const float degrees = float(mark) * 5, length = mark % 6 == 0 ? 16 : 7;
        out.line(on_circle(center, degrees, radius + 5), on_circle(center, degrees, radius + 5 + length), 2,
                 theme::faded(theme::info, 0.3f));
    }

    // Ever shorter wedges, laid over each other, make the beam's fading trail.
    const auto beam = float(std::fmod(time * degrees_per_second, 360));
    // The strip next to the beam lies under all 20 wedges, the farthest under one.
    for (int trail = 3; trail <= 60; trail += 3) {
        std::vector<vec2> wedge{center};
        for (int behind = 0; behind <= trail; behind += 3)
            wedge.push_back(on_circle(center, beam - float(behind), radius));
        out.polygon(std::move(wedge), theme::faded(theme::info, 0.011f));
    }
    out.line(center, on_circle(center, beam, radius), 2, theme::faded(theme::info, 0.35f));

    for (const vec2 contact :
         {vec2(24, 0.8f), vec2(38, 0.68f), vec2(142, 0.86f), vec2(205, 0.74f), vec2(322, 0.83f)}) {
        // Adding 360 keeps the remainder positive: beam 10 and contact 322 give 48 / 360 = 0.13,
        // so 0.87 of the brightness is left.
        const float since = std::fmod(beam - contact.x + 360, 360.f) / 360;
        out.disc(on_circle(center, contact.x, radius * contact.y), 5, theme::faded(theme::accent, 1 - since));
    }
}

} // namespace vx
