// The cards of a building that makes units: one for each product, with its name, picture and price.
#pragma once

#include <vector>

#include "core/cards/card_face.h"

namespace vx {

struct catalogue_entry;

std::vector<card_definition> product_cards(const blueprint& plan,
                                           const std::vector<const catalogue_entry*>& products);

// Locks the cards of what the local player has not unlocked. Other players' rows are left open.
void lock_products(const strct_obj_base& maker, std::vector<card_face>& row,
                   const std::vector<const catalogue_entry*>& products);

} // namespace vx
