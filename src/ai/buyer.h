// What a computer player buys apart from buildings: units, and the abilities that have a price. It draws one
// wish by lot and saves up for that, so that the cheapest card does not always win.
#pragma once

#include "ai/card_targets.h"

namespace vx {

struct catalogue_entry;

class buyer {
public:
    buyer(ai_seat& seat, const known_enemies& enemies, const card_targets& targets)
        : seat(seat), enemies(enemies), targets(targets) {}

    // Chooses the mode or the gun of the buildings that need one, finished or not.
    void fit_out();
    // Whether there is something that it would buy now if it had the money.
    bool has_wish();
    // The price of the wish that `has_wish` found.
    int wish_price() const { return wish ? wish->price() : 0; }
    // Buys its wish if that leaves `reserve` in the purse, and gives what it paid.
    int buy(int reserve);

private:
    std::vector<card_face> offers(card_holder& holder) const;
    float appeal(const card_face& face) const;
    float appeal_of_unit(const catalogue_entry& unit) const;
    void draw_wish();
    bool still_on_offer() const;

    ai_seat& seat;
    const known_enemies& enemies;
    const card_targets& targets;
    std::optional<card_face> wish;
    seconds next_purchase{};
};

} // namespace vx
