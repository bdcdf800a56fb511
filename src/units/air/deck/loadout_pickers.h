// The rows that the custom view opens in place of a deck's cards. Each stays until the deck's row is redrawn.
#pragma once

namespace vx {

class deck_views;
struct strct_pos_airport;

// Each face of a picker stands for one of its buttons, and its tap is the button's action.

// The models that an empty place takes (show_all_avaible_dron, show_all_avaible_airplane and
// show_all_avaible_heli in one). Picking a drone or a helicopter builds it; an aircraft's weapon is asked for
// first.
void show_all_avaible_models(deck_views& of, const strct_pos_airport& place);
// The weapons of an aircraft model. Picking one builds the aircraft with it, or re-arms the one that is
// parked.
void show_all_avaible_missile(deck_views& of, const strct_pos_airport& shelter, int nm_airplane);

} // namespace vx
