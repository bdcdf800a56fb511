// The choice of a faction: a card for each, and the arrows beside the play button.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class faction_panel final : public menu_panel {
public:
    explicit faction_panel(ui_menu& menu);

    void opened() override;

    // Refuses a locked faction. When that is the stored one, it falls back to the first and opens this panel.
    void select_country(int nm);

private:
    void add_card(ui::widget& to, int nm);
    void add_quick_choice();
};

void add_factions(ui_menu& menu);

} // namespace vx
