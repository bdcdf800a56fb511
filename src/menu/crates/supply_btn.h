// One supply crate on the home screen: it waits, is started by a tap, counts down, and is emptied by another.
#pragma once

#include "engine/ui/button.h"
#include "online/record/get_data_result.h"

namespace vx {

class ui_menu;

// "01:05:09" for 49 h 5 min 9 s: the hours of the day only.
std::string countdown_text(seconds left);

class supply_btn final : public ui::button {
public:
    supply_btn(ui_menu& menu, const supply_row& crate);

private:
    void attached() override;
    routine start_timer();
    void tap();

    ui_menu& menu;
    const supply_row crate;
    bool can_open = false;
    ui::label *txt_timer, *txt_discription;
};

} // namespace vx
