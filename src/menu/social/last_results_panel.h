// The player's recent online matches: who fought, who won, and a way to ask each of them for an alliance.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

struct player_model;
struct room_model;

class last_results_panel final : public menu_panel {
public:
    explicit last_results_panel(ui_menu& menu);

private:
    void opened() override;
    void add_match(int nm_slot, const room_model& match);
    void add_team(ui::widget& to, const room_model& match, int team);
    void add_player(ui::widget& to, const player_model& player);

    ui::widget* content_last_result;
};

void add_last_results(ui_menu& menu);

} // namespace vx
