// The lobby's list of allies who are online, from which one is invited into the room. It stays open while
// the player is on other pages, and shows again with the lobby.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class ui_menu;

class online_allies final : public ui::panel {
public:
    // The left list serves the first two lobby positions, the right one the others.
    online_allies(ui_menu& menu, bool left);

private:
    // Opens or closes the list; either way its rows are drawn again and the game server is asked who is
    // online.
    void open_panel_fr();

    // Shows the list while it is open and the lobby is on the screen.
    void follow(bool open_now);

    ui_menu& menu;
    const bool left;
    bool open = false, lobby_shown = false;
    ui::widget* content_listfr;
};

} // namespace vx
