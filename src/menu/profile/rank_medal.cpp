/*
 * Draws a badge centred in a ring, and lays an accent arc over the ring for the share of progress
 * last given to display().
 */
#include "menu/profile/rank_medal.h"

#include "battleui/rank_badge_view.h"
#include "engine/ui/draw_list.h"

namespace vx {

using namespace ui;

rank_medal::rank_medal(float side) : picture(&add<rank_badge_view>(rank_badge(), side * 0.62f)) {
    size(side);
    picture->anchored(anchor::center);
}

rank_medal& rank_medal::display(const rank_badge& badge, float progress) {
    picture->badge(badge);
    share = glm::clamp(progress, 0.f, 1.f);
    return *this;
}

void rank_medal::draw(draw_list& out) const {
    // A side of 180 gives a stroke of 10 and a radius of 85, half a stroke inside the edge.
    const float width = area.width() / 18, radius = (area.width() - width) / 2;
    out.disc(area.center(), radius, theme::well);
    out.ring(area.center(), radius, width, theme::control);
    if (share > 0)
        out.ring(area.center(), radius, width, theme::accent, share);
}

} // namespace vx
