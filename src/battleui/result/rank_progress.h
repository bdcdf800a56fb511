// The player's badge, and the bar that leads to the next rank.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

namespace ui {
class progress_bar;
}
class rank_badge_view;
class rank_table;

class rank_progress final : public ui::row {
public:
    // The bar starts empty.
    rank_progress(const rank_table& ranks, int xp);

    void fill_img();
    void show_xp(int xp);

private:
    const rank_table& ranks;
    int shown_xp;
    rank_badge_view* base_pic_xp;
    ui::progress_bar* base_fill_lvl;
};

} // namespace vx
