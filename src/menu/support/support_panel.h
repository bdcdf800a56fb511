// The player's identifiers, the ways to reach the makers, and the care of the saved data.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class support_panel final : public menu_panel {
public:
    explicit support_panel(ui_menu& menu);

    void opened() override;

private:
    void add_account(ui::widget& to);
    void add_links(ui::widget& to);
    void add_saved_data(ui::widget& to);
    routine delete_all_data_save();
};

// With the ban panel, the update panel and what is new.
void add_support(ui_menu& menu);

} // namespace vx
