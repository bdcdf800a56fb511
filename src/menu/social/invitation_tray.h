// The invitations into rooms and duels that wait for an answer, under a button that counts and folds them.
#pragma once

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

private:
    // It replaces the card of the same inviter.
    void show_invite(const player_model& inviter, const room_model& room);
    void attached() override;
    void refresh();

    ui_menu& menu;
    ui::button* btn_panel_invite_room;
    ui::widget* content_invite_room;
    double last_card_seen = 0;
};

} // namespace vx
