// The microphone's controls: whom the player talks to, and whether all the time or while a button is held.
#pragma once

#include "engine/ui/containers.h"
#include "match/voice/myvoicechat.h"

namespace vx {

namespace ui {
class button;
}
class ui_mngr;

class mic_ctrl_in_play final : public ui::row {
public:
    explicit mic_ctrl_in_play(ui_mngr& hud);

private:
    using audience = myvoicechat::voice_mode_enum;

    void attached() override;
    void refresh();
    void open_close_mode();
    // Why the player may not talk; empty when nothing stands in the way.
    std::string refusal() const;
    void open_panel();
    void choose_mode(audience to);
    void choose_push_to_talk(bool on);

    ui_mngr& hud;
    myvoicechat& sender;
    ui::button *btn_choose_mode, *btn_push_to_talk;
    handle<ui::widget> panel;
    bool push_mode = false;
};

} // namespace vx
