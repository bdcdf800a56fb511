// What a seat of the lobby holds in each kind of match.
#pragma once

namespace vx {

class mode_choice;
class ui_menu;

namespace ui {
class panel;
class widget;
} // namespace ui

// A player with the switch that mutes it, a way to invite an ally, or nothing while the place is free.
void fill_lobby_seat(ui::panel& seat, ui_menu& menu, const mode_choice& choice, int slot);
// The faction, team and difficulty of a player of the custom game, as its drop-downs alone.
void fill_custom_seat(ui::panel& seat, ui_menu& menu, mode_choice& choice, int slot);

} // namespace vx
