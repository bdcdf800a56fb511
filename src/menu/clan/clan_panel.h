// The player's clan: its card, beside its members.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class ClanManager;

class clan_panel final : public menu_panel {
public:
    explicit clan_panel(ui_menu& menu);

private:
    void UpdateClanUI();
    void UpdateMembersListUI();

    ClanManager& clans;
    ui::widget *clanInfoPanel, *memberListContent;
};

void add_clan(ui_menu& menu);

} // namespace vx
