/*
 * Builds the card faces straight from the definition, since allcard is empty here and face_of()
 * would index past it.
 */
#include "buildings/base/base_item.h"

#include "core/player/pl_controller.h"

namespace vx {

std::vector<card_face> base_item::card_row() {
    std::vector<card_face> row;
    for (const auto& card : rules.cards)
        row.push_back({.card = card});
    return row;
}

void base_item::chk_and_spawn_data_Saver() {
    myplctrl().data_saver(myuid().owner);
}

} // namespace vx
