// The battle's chat: a list that folds away, and a box that posts to the whole room or to the ally.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

namespace ui {
class button;
class text_input;
} // namespace ui
class chat_view;
class ui_mngr;
struct strct_chat_msg;

// It stands in a stack over the battlefield, and puts its button among the screen's actions.
class chat_mngr_battle final : public ui::widget {
public:
    explicit chat_mngr_battle(ui_mngr& hud);

    // Keeps only what is meant for this room and this player.
    void recivebattlechat(const strct_chat_msg& line);
    // A recorded line, as it is: no room, addressee or duplicate test, and it joins no list.
    void for_replay(const strct_chat_msg& line);

private:
    void open_chat_box();
    void post(bool to_ally);
    void show_list(bool on);
    void show_new_line();
    std::string account() const;
    std::string get_ally_name() const;

    ui_mngr& hud;
    ui::widget* frame;
    chat_view* base_chat_list;
    ui::button* btn_fold;
    handle<ui::widget> chat_box;
    ui::text_input* input_chat_msg = nullptr;
    bool first_msg_inserted = false;
};

} // namespace vx
