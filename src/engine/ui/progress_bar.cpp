/*
 * Draws a rounded well and, over it, the same shape in the bar's colour, clipped to the share that
 * is done.
 */
#include "engine/ui/progress_bar.h"

#include "engine/ui/draw_list.h"

namespace vx::ui {

progress_bar::progress_bar(float share, color tint) : ink(tint) {
    value(share).height(12).min_size(40, 0);
}

progress_bar& progress_bar::value(float to) {
    // A NaN fails the comparison and so becomes 0 too.
    share = to > 0 ? std::min(to, 1.f) : 0;
    return *this;
}

void progress_bar::draw(draw_list& out) const {
    const float radius = area.height() / 2;
    out.box(area, {.fill = theme::well, .radius = radius, .border = 1});
    rect filled = area;
    if (layout().left_to_right)
        filled.max.x = area.min.x + area.width() * share;
    else
        filled.min.x = area.max.x - area.width() * share;
    const auto pen = out.state;
    // Clipping a full-size box keeps its rounded end in shape even when the share is narrower than
    // the corner.
    out.clip_to(filled);
    out.box(area, {.fill = ink, .fill_bottom = theme::shaded(ink, 0.8f), .radius = radius});
    out.state = pen;
}

} // namespace vx::ui
