// The world chat, and the preview of its newest line on the home screen.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

namespace ui {
class text_input;
}
class chat_view;
struct strct_chat_msg;

class chat_mngr_global final : public menu_panel {
public:
    explicit chat_mngr_global(ui_menu& menu);

private:
    void SendGloabalChat();
    void show_last_global_msg();
    ui::widget& slot_chat_global(ui::widget& list, const strct_chat_msg& line);
    void add_badge(ui::widget& to, const strct_chat_msg& line, float side) const;
    void report_msg(const strct_chat_msg& line);

    chat_view* AllChatMsg;
    ui::text_input* InputGlobalChatMsg;
    ui::widget* lastmsg;
};

void add_world_chat(ui_menu& menu);

} // namespace vx
