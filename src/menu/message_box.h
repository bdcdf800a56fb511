// The menu's one message. A new one replaces the one that shows; there is no queue.
#pragma once

#include "engine/ui/dialog.h"

namespace vx {

class message_box final : public ui::dialog {
public:
    message_box();

    // With an action it is a question, and has a second button, "confirm", which closes it and acts.
    void tell(std::string_view markup, ui::action confirm = {});

private:
    ui::label* txt_alert_msg;
    ui::button *btn_confirm, *btn_close;
    ui::action confirmed;
};

} // namespace vx
