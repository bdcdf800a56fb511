/*
 * Draws a switch whose knob glides between its two states, and flips it on a tap; the caption is a
 * child label beside the track.
 */
#include "engine/ui/toggle.h"

#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"

namespace vx::ui {
namespace {
constexpr vec2 track_size{56, 30};
constexpr float flip_time = 0.12f;
} // namespace

toggle::toggle(std::string name, std::string caption, bool on, std::function<void(bool)> on_change)
    : on_change(std::move(on_change)), on(on) {
    named(std::move(name)).min_size(track_size.x, theme::touch_size);
    // Keeps the children clear of the track: 56 + 10 = 66 with a caption, 56 without.
    change().padding.left = track_size.x + (caption.empty() ? 0 : theme::gap);
    add<label>(std::move(caption));
}

toggle& toggle::value(bool to) {
    on = to;
    return *this;
}

void toggle::tapped(const pointer&) {
    play_sound(world(), "click");
    on = !on;
    flipped_at = real_time();
    // A copy, so that the callback may replace `on_change` while it runs.
    if (const auto call = on_change)
        call(on);
}

void toggle::draw(draw_list& out) const {
    const float settled = ease::in_out(std::min(1.f, float(real_time() - flipped_at) / flip_time));
    const float share = on ? settled : 1 - settled, radius = track_size.y / 2;
    const rect track = rect::around({area.min.x + track_size.x / 2, area.center().y}, track_size);
    out.box(track, {.fill = glm::mix(theme::well, theme::accent, share), .radius = radius, .border = 1});
    // Off lies on the right: as `share` goes from 0 to 1, the knob's centre moves from 41 to 15,
    // counted from the track's left edge.
    out.disc({glm::mix(track.max.x - radius, track.min.x + radius, share), track.center().y}, radius - 4,
             glm::mix(theme::muted, theme::on_accent, share));
}

} // namespace vx::ui
