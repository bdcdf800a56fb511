/*
 * Turns a finger's place on a track into a number in a range, and draws that number back on the
 * same track. Both ways go through `x_at`, which insets the track by the knob's radius and mirrors
 * it when the low end is on the right.
 */
#include "engine/ui/slider.h"

#include "engine/ui/draw_list.h"

namespace vx::ui {
namespace {
constexpr float knob_radius = 13;
}

slider::slider(std::string name, float low, float high, float start, std::function<void(float)> on_change)
    : on_change(std::move(on_change)), low(low), high(high) {
    value(start).named(std::move(name)).min_size(140, theme::touch_size);
}

slider& slider::value(float to) {
    // With the low bound applied last, a NaN or a range whose high is below its low comes out as
    // `low`.
    current = std::max(low, std::min(to, high));
    return *this;
}

float slider::x_at(float share) const {
    return area.inset(knob_radius).point(vec2(layout().left_to_right ? share : 1 - share)).x;
}

void slider::dragged(const pointer& finger) {
    float above_low = (high - low) * (finger.position.x - x_at(0)) / (x_at(1) - x_at(0));
    // In a range of 10 to 20 with a step of 4, a finger at 55% gives 5.5, which snaps to 4 and so
    // to 14. At the far end 10 snaps to 12, and value() clamps the 22 to 20.
    if (increment > 0)
        above_low = std::round(above_low / increment) * increment;
    const float before = current;
    value(low + above_low);
    // The copy keeps the function alive if the handler replaces `on_change` while it runs.
    if (const auto call = on_change; call && current != before)
        call(current);
}

void slider::draw(draw_list& out) const {
    const float y = area.center().y;
    // A range without width puts the knob at the low end instead of dividing by zero.
    const vec2 knob{x_at(high > low ? (current - low) / (high - low) : 0), y};
    out.line({x_at(0), y}, {x_at(1), y}, 8, theme::control);
    out.line({x_at(0), y}, knob, 8, theme::accent);
    if (pressed())
        out.disc(knob, knob_radius + 8, theme::faded(theme::accent, 0.25f));
    out.shadow(rect::around(knob, vec2(knob_radius * 2)), knob_radius, 5);
    out.disc(knob, knob_radius, theme::text);
}

} // namespace vx::ui
