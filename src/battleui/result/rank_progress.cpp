/*
 * Shows a rank badge beside a bar for the way to the next rank. show_xp sets both at once and
 * remembers the amount; fill_img then animates the bar from empty to that amount's progress.
 */
#include "battleui/result/rank_progress.h"

#include "battleui/rank_badge_view.h"
#include "engine/ui/ui.h"
#include "online/record/rank_table.h"

namespace vx {

rank_progress::rank_progress(const rank_table& ranks, int xp) : ranks(ranks), shown_xp(xp) {
    gap(14);
    base_pic_xp = &add<rank_badge_view>(rank_badge{}, 56);
    base_fill_lvl = &add<ui::progress_bar>().named("rank_progress").height(18).grow();
    show_xp(xp);
    // show_xp has just set the bar to its real progress; it goes back to empty so that fill_img
    // has something to fill.
    base_fill_lvl->value(0);
}

// A whole bar would take two seconds.
void rank_progress::fill_img() {
    const float amount = ranks.progress(shown_xp);
    const bool top = std::size_t(ranks.level_of(shown_xp)) + 1 >= ranks.player_lvlup_xp_list.size();
    // The time grows with the amount, so the bar moves at one speed: a quarter takes half a
    // second. The last rank and an empty bar are set directly, without a tween.
    if (top || amount <= 0)
        base_fill_lvl->value(amount);
    else
        run(tween(2s * amount, [this, amount](float share) { base_fill_lvl->value(amount * share); }));
}

void rank_progress::show_xp(int xp) {
    const auto& list = ranks.player_lvlup_xp_list;
    const std::size_t level = ranks.level_of(shown_xp = xp);
    base_pic_xp->badge(list[level].pic);
    base_fill_lvl->value(ranks.progress(xp));
}

} // namespace vx
