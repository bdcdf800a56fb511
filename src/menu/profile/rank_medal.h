// A rank's badge in a ring that fills on the way to the next rank.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class rank_badge_view;
struct rank_badge;

class rank_medal final : public ui::chained<rank_medal> {
public:
    explicit rank_medal(float side);

    rank_medal& display(const rank_badge& badge, float progress);

private:
    void draw(ui::draw_list& out) const override;

    rank_badge_view* picture;
    float share = 0;
};

} // namespace vx
