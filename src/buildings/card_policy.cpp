/*
 * Turns a building's data row into the switches that steer its card handling. The header's
 * initialisers fill every member first, and the constructor then replaces what the row gives, so a
 * sparse row still makes a complete policy.
 */
#include "buildings/card_policy.h"

#include "engine/data/data_node.h"

namespace vx {

card_policy::card_policy(const data_node& row) {
    // The position of the chosen name becomes the enum value, so each list must keep its enum's
    // order: "building" stands third, gives 2 and means scope::building.
    if (row["guard"])
        guard = scope(row["guard"].choice({"none", "card", "building"}));
    if (row["cooldown"])
        cooldown = scope(row["cooldown"].choice({"none", "card", "building"}));
    if (row["when_short"])
        when_short = shortage(row["when_short"].choice({"log_and_stop", "stop", "carry_out"}));
    // Each member is passed as its own fallback.
    shortest_guard = row["shortest_guard"].number(shortest_guard);
    pays_for_any_number = row["pays_for_any_number"].flag(pays_for_any_number);
    action_closes_guard = row["action_closes_guard"].flag(action_closes_guard);
    opens_row_after_card = row["opens_row_after_card"].flag(opens_row_after_card);
    opens_row_after_refusal = row["opens_row_after_refusal"].flag(opens_row_after_refusal);
    redraws_after_refusal = row["redraws_after_refusal"].flag(redraws_after_refusal);
    shows_row_when_cooled = row["shows_row_when_cooled"].flag(shows_row_when_cooled);
    chk_mat = row["chk_mat"].flag(chk_mat);
    sends_while_disabled = row["sends_while_disabled"].flag(sends_while_disabled);
    darkens_while_disabled = row["darkens_while_disabled"].flag(darkens_while_disabled);
    rebuilds_menu_when_dead = row["rebuilds_menu_when_dead"].flag(rebuilds_menu_when_dead);
    keeps_cards_when_dead = row["keeps_cards_when_dead"].flag(keeps_cards_when_dead);
}

} // namespace vx
