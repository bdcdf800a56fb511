// The two sides of the coming match, with the battlefield between them. In the custom game its seats are set
// up here; otherwise they show who is in the room.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class mode_choice;
class sea_view;
class ui_menu;
struct strct_country_item;

class lobby_board final : public ui::widget {
public:
    lobby_board(ui_menu& menu, mode_choice& choice) : menu(menu), choice(choice) {}

private:
    void attached() override;
    void show_map();
    void show_seats();
    // Null while it is not known.
    const strct_country_item* faction_at(int slot) const;
    void add_countdown(ui::widget& to);

    ui_menu& menu;
    mode_choice& choice;
    ui::widget* sides[2]{};
    sea_view* battlefield = nullptr;
    bool stale = true;
};

} // namespace vx
