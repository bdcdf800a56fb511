/*
 * Lays the entries out at their full length and shifts them by a travelled distance, which drags,
 * coasting and callers change through one clamped setter. Placement works out the overflow and
 * pulls the distance back within it, so the getters ask for the bounds before they read either. A
 * drag keeps a smoothed speed, and letting go in time starts a routine that carries on from it.
 */
#include "engine/ui/scroll.h"

#include <algorithm>

#include "engine/ui/draw_list.h"

namespace vx::ui {
namespace {
// A finger that rests this long before it lifts does not fling the list.
constexpr double rest_time = 0.1;
constexpr float friction = 4, least_speed = 20, fast_speed = 150;
} // namespace

scroll::scroll(scrolling direction) : along(direction == scrolling::vertical) {
    arrange_as(along ? flow::column : flow::row).gap(8).align_items(align::stretch);
    clips_children = true;
}

float scroll::position() const {
    bounds();
    return travelled;
}

float scroll::reach() const {
    bounds();
    return overflow;
}

void scroll::scroll_to(float distance) {
    travelled = std::clamp(distance, 0.f, reach());
    change();
}

void scroll::reveal(const widget& entry) {
    const rect wanted = entry.bounds();
    // With a view from 0 to 100, an entry from 120 to 150 gives -50, one from -30 to 10 gives 30,
    // and one fully inside gives 0. An entry longer than the view lines up at its top or left
    // edge.
    const float shift =
        std::max(area.min[along] - wanted.min[along], std::min(0.f, area.max[along] - wanted.max[along]));
    scroll_to(travelled + shift * sign());
}

void scroll::place_content(const rect& inside) {
    const float length = along ? content_height(inside.width()) : content_width();
    // Half a unit of excess is ignored, so a rounding error does not make a fitting list scroll.
    overflow = length > inside.size()[along] + 0.5f ? length - inside.size()[along] : 0;
    travelled = std::min(travelled, overflow);

    // The content box grows away from its start: to the left in a right-to-left row, otherwise to
    // the right or downwards.
    rect all = inside;
    (sign() > 0 ? all.min : all.max)[along] -= sign() * overflow;
    vec2 shift{};
    shift[along] = sign() * travelled;
    widget::place_content(all.moved(shift));
}

void scroll::dragged(const pointer& finger) {
    coasting.stop();
    scroll_to(travelled + finger.delta[along] * sign());
    const double elapsed = real_time() - sampled_at;
    if (elapsed <= 0)
        return;
    // The distance is taken after clamping, so pushing against an end slows it. A speed of 100 and
    // a new reading of 200 mix to 160.
    speed = elapsed > rest_time ? 0 : glm::mix(speed, (travelled - sampled_position) / float(elapsed), 0.6f);
    sampled_at = real_time();
    sampled_position = travelled;
}

void scroll::drag_ended() {
    if (real_time() - sampled_at <= rest_time)
        coasting.restart(coast());
}

bool scroll::halt() {
    const bool was_fast = coasting.running() && std::abs(speed) > fast_speed;
    coasting.stop();
    return was_fast;
}

routine scroll::coast() {
    for (double then = real_time(); std::abs(speed) > least_speed; then = real_time()) {
        co_await next_frame();
        const float dt = float(real_time() - then);
        scroll_to(travelled + speed * dt);
        // At either end the speed becomes 0, which ends the loop.
        speed *= travelled > 0 && travelled < overflow ? 1 - ease_share(friction, dt) : 0;
    }
}

void scroll::draw_over(draw_list& out) const {
    if (overflow <= 0)
        return;
    const float room = area.size()[along] - 8;
    // A room of 100 with an overflow of 300 gives a thumb of 25; longer lists stop at 24 so that
    // it stays visible.
    const float length = std::max(24.f, room * room / (room + overflow));
    const float share = sign() > 0 ? 1 - travelled / overflow : travelled / overflow;
    // Just outside, in the padding around the list, where it hides no entry.
    vec2 from = along ? vec2(area.min.x - 6, 0) : vec2(0, area.max.y + 5);
    from[along] = area.min[along] + 4 + (room - length) * share;
    vec2 to = from;
    to[along] += length;
    out.line(from, to, 4, theme::faded(theme::muted, 0.55f));
}

} // namespace vx::ui
