// The best players, and the player's own place among them.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

struct strct_pl_scoreboard;

class score_board_controller final : public menu_panel {
public:
    explicit score_board_controller(ui_menu& menu);

    void opened() override;

private:
    void show_player_score_board();
    void add_row(int place, const strct_pl_scoreboard& player);

    ui::widget* content_base;
};

} // namespace vx
