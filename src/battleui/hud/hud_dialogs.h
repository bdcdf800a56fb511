// The small windows of the battle screen. Each is added to a stack and closes by itself. The battle goes on
// behind them.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class card_holder;
class pl_controller;
struct match_state;
struct strct_card;

ui::widget& ask_to_leave(ui::widget& over, const match_state& match, ui::action leave);
// The sale waits here until the player confirms it.
void use_last_card(card_holder* selected_item, const strct_card& card_selected);
void show_sell_panel(ui::widget& over, card_holder& selected_item, const strct_card& card_selected);
// Explains the oil rules of a classic match, unless the player has asked not to see them again.
void show_hint(ui::widget& over, pl_controller& player);

} // namespace vx
