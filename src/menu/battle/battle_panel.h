// Where a match is chosen and searched for, and the play button that leads there.
#pragma once

#include "menu/battle/mode_choice.h"
#include "menu/menu_panel.h"

namespace vx {

class battle_panel final : public menu_panel {
public:
    explicit battle_panel(ui_menu& menu);

    void closed() override;

private:
    void attached() override;
    void add_choices(ui::widget& to);
    void add_map_kinds(ui::widget& to);
    void add_custom_rules(ui::widget& to);
    void add_duels(ui::widget& to);
    void add_online_tools();
    void add_play_buttons();
    bool online_mode() const;

    mode_choice choice;
};

void add_battle(ui_menu& menu);

} // namespace vx
