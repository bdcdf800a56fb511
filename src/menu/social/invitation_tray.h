// The invitations into rooms and duels that wait for an answer, under a button that counts and folds them.
#pragma once

#include "engine/scheduler.h"
#include "engine/ui/containers.h"

namespace vx {

namespace ui {
class button;
}
class ui_menu;
struct player_model;
struct room_model;

class invitation_tray final : public ui::widget {
public:
    explicit invitation_tray(ui_menu& menu);

    // A second after a card was rejected or ran out, the counter goes if no card is left.
    void chk_empty_invite();

private:
    // It replaces the cards of the same inviter; the counter shows how many there are.
    void show_invite(const player_model& inviter, const room_model& room);
    void show_hide_panel_invite();
    routine hide_when_empty();

    ui_menu& menu;
    ui::button* btn_panel_invite_room;
    ui::widget* content_invite_room;
    routine_slot court_invite_btn;
};

} // namespace vx
