// Switches the microphone for the lobby's voice chat.
#pragma once

#include "engine/ui/button.h"

namespace vx {

class ui_menu;

class mic_switch final : public ui::button {
public:
    explicit mic_switch(ui_menu& menu);

private:
    void attached() override;
    void on_off_mic();
    void open_panel_premission();

    ui_menu& menu;
};

} // namespace vx
