// A rank's badge, drawn: as a widget for any screen, and as flat outlines for models.
#pragma once

#include "engine/ui/widget.h"
#include "online/record/rank_table.h"

namespace vx {

// Within a circle of radius 1 about the origin; y grows downwards.
std::vector<std::vector<vec2>> badge_outlines(rank_badge badge);
// Bronze, silver or gold.
color badge_metal(rank_badge badge);

// `add<rank_badge_view>(world().service<const rank_table>().rank_of(xp).pic, 48)`
class rank_badge_view final : public ui::chained<rank_badge_view> {
public:
    explicit rank_badge_view(rank_badge shown = {}, float side = 48) : shown(shown) { size(side); }

    rank_badge_view& badge(rank_badge to) { return shown = to, *this; }

private:
    void draw(ui::draw_list& out) const override;

    rank_badge shown;
};

} // namespace vx
