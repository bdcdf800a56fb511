// The line under the clock that tells the player something for a moment.
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace vx {

class hud_message final : public ui::panel {
public:
    hud_message() : txt_msg(add<ui::label>().named("message").bold().centered()) {
        padding(18, 5).max_width(640).visible(false);
        touchable = false;
    }

    void show_msg(const std::string& text) { msg_courtine.restart(keep_up(ui::escape(text))); }

private:
    routine keep_up(std::string text) {
        txt_msg.text(text);
        show();
        co_await wait(3s);
        hide();
        txt_msg.text("");
    }

    ui::label& txt_msg;
    routine_slot msg_courtine;
};

} // namespace vx
