// How one kind of building runs the card-building frame. An entry gives its row under `policy`; the
// defaults here are those of a building with nothing but a sell card.
#pragma once

namespace vx {

class data_node;

struct card_policy {
    enum class scope { none, card, building };
    enum class shortage { log_and_stop, stop, carry_out };

    card_policy() = default;
    explicit card_policy(const data_node& row);

    // The guard drops a second delivery for half the card's period: of that card, or of any card.
    scope guard = scope::none;
    float shortest_guard = 2;
    // Otherwise the frame closes the guard after every action.
    bool action_closes_guard = false;

    // A number beyond its cards is paid for, closes the guard and does nothing; otherwise it is dropped
    // unpaid.
    bool pays_for_any_number = false;

    // Whether a used card cools down alone, or takes every card with it.
    scope cooldown = scope::none;

    // When the owner cannot pay a card on its arrival.
    shortage when_short = shortage::log_and_stop;
    // The owner's row opens after a card even when something else is selected by then, and, with the
    // second, after a card that the building refuses.
    bool opens_row_after_card = false, opens_row_after_refusal = false;
    // Unless this is clear, a refused card draws the selected building's row again.
    bool redraws_after_refusal = true;
    // The row of the selected building is drawn again as each card's cool-down ends.
    bool shows_row_when_cooled = false;

    // Whether the owner's copy puts on the skin stored for it at set-up (`chk_mat`).
    bool chk_mat = true;
    bool sends_while_disabled = false;
    bool darkens_while_disabled = true;
    // Whether its end brings the build bar back to an empty panel.
    bool rebuilds_menu_when_dead = true;
    // Whether its end leaves the owner's panel as it is, with this building's own cards still on it.
    bool keeps_cards_when_dead = false;
};

} // namespace vx
