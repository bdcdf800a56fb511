/*
 * Makes the cards of a list of products and later locks faces by such a list. Both go by position,
 * so a building passes the same list in the same order to both.
 */
#include "buildings/product_cards.h"

#include "core/objects/blueprint.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"

namespace vx {

std::vector<card_definition> product_cards(const blueprint& plan,
                                           const std::vector<const catalogue_entry*>& products) {
    std::vector<card_definition> cards;
    for (const auto* product : products) {
        auto& card = cards.emplace_back(card_template(plan, "produce"));
        card.name = product->name;
        card.picture = product->model;
        card.key_cost = product->cost_key;
    }
    return cards;
}

void lock_products(const strct_obj_base& maker, std::vector<card_face>& row,
                   const std::vector<const catalogue_entry*>& products) {
    // Each face finds its product by its own number, which must be below the list's size.
    for (auto& face : row)
        if (!maker.client && !maker.myplctrl.is_unlocked(products[face.nmcard]->key_buy))
            face.lock();
}

} // namespace vx
