// The battle pass: the season's tiers, the items of the chosen one, and a closer look at the chosen item.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class battlepassapi;
struct strct_item_local;

class battle_pass_panel final : public menu_panel {
public:
    explicit battle_pass_panel(ui_menu& menu);

private:
    // It only draws; claims come from taps.
    void refresh();
    void add_tier_button(int tier);
    void add_item_button(int index);
    void show_selected();
    void add_picture(ui::widget& to, const strct_item_local& item) const;
    void announce(const strct_item_local& item, std::string outcome);

    battlepassapi& pass;
    ui::widget *tiers, *items, *viewer;
};

void add_battle_pass(ui_menu& menu);

} // namespace vx
