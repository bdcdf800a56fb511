/*
 * Builds a card with one button per choice, each wired to that choice's own on_tap; which button
 * is coloured is settled while the card is built.
 */
#include "battleui/airport/view_switch.h"

#include "battleui/cards/command_tile.h"
#include "battleui/hud/hud_style.h"
#include "engine/ui/ui.h"

namespace vx {

void add_view_switch(ui::widget& to, const std::vector<card_face::choice>& choices) {
    constexpr float width = 150, gap = 3;
    auto& card = to.add<ui::column>().size(width, command_tile::tile_size.y).gap(gap);
    auto& first_row = card.add<ui::row>().gap(gap).align_items(ui::align::stretch).grow();
    // A single choice leaves this row empty, so it is hidden. Of three choices, two share the row.
    first_row.visible(choices.size() > 1);
    for (const auto& choice : choices) {
        // Compares addresses, not contents, so the loop variable must stay a reference.
        ui::widget& place = &choice == &choices.back() ? static_cast<ui::widget&>(card) : first_row;
        auto& button = place.add<ui::button>(choice.name, "", choice.on_tap);
        auto& text = button.padding(3).grow().add<ui::label>(choice.text, 15).centered().grow();
        // The chosen view's button is coloured green.
        if (choice.chosen) {
            button.colored(hud::usable, ui::theme::solid_panel);
            text.tint(ui::theme::solid_panel);
        }
    }
}

} // namespace vx
