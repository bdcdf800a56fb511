// What a ship needs of the deck that makes it a carrier: another component of the same object.
#pragma once

#include <vector>

#include "core/cards/card_face.h"

namespace vx {

struct strct_card;

class carrier_deck {
public:
    // Cards from this number on are the deck's: 4 to 10 launch aircraft, and 11 to 18 drones.
    static constexpr int first_card = 4;

    // They follow the move card. Their `mybase` is the ship.
    virtual std::vector<card_face> deck_cards() = 0;
    // Asked on every copy before payment.
    virtual bool accepts_launch(const strct_card& card) const = 0;
    // The ship has taken the payment, and refreshes its row afterwards.
    virtual void launch(const strct_card& card) = 0;

protected:
    ~carrier_deck() = default;
};

} // namespace vx
