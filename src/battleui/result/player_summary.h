// The player's standing after a match: name, rank, faction, experience, wins and losses.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

namespace ui {
class label;
}
class rank_badge_view;
class rank_table;
struct match_outcome;

class player_summary final : public ui::panel {
public:
    player_summary(vx::world& in, const match_outcome& outcome, int nm_country);

    // Until then the card is blank.
    void appear();
    void show_xp(int xp);

private:
    const rank_table& ranks;
    rank_badge_view* img_xp_result;
    ui::label *txt_xp_name_result, *txt_xp_need_result, *txt_xp_dif_result, *txt_xp_total_result;
};

// The name of the faction's icon; a plain flag for a number that names none.
std::string emblem_of(world& in, int nm_country);

} // namespace vx
