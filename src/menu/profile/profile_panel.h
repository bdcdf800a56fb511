// The player's name, rank and record, and the ways to change the name.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class profile_panel final : public menu_panel {
public:
    explicit profile_panel(ui_menu& menu);

private:
    void set_first_data_profile();
    void fill_summary();
    void fill_details();
    void ask_for_name(bool special);

    handle<ui::widget> rename_panel;
};

// With the ranks, the score board, and the summary on the home screen.
void add_profile(ui_menu& menu);

} // namespace vx
