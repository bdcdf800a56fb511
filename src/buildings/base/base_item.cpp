#include "buildings/base/base_item.h"

namespace vx {

std::vector<card_face> base_item::card_row() {
    std::vector<card_face> row;
    for (const auto& card : rules.cards)
        row.push_back({.card = card});
    return row;
}

} // namespace vx
