// Invitation codes: the player's own, a friend's, and the factions that they unlock.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class invite_mngr;
struct invite_reward;

class referral_panel final : public menu_panel {
public:
    explicit referral_panel(ui_menu& menu);

private:
    void opened() override { refresh(); }
    void refresh();
    void add_code_entry(ui::widget& to);
    void show_progress();
    void add_reward(const invite_reward& reward);

    invite_mngr& invitations;
    ui::widget *own_code, *code_entry, *progress, *rewards;
};

void add_referrals(ui_menu& menu);

} // namespace vx
