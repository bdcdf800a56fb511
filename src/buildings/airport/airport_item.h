// The airport of every faction, and the drone base: a building around a shelter deck. One faction's airport
// also has a support card, bought once, that sets a repair crew at its helipad; its helicopter places are
// shown from then on.
#pragma once

#include "buildings/card_building.h"

namespace vx {

class deck_views;
class shelter_deck;

class airport_item final : public card_building {
public:
    struct definition : card_building::definition {
        // Plan the deck first. The entry's one card, if it has any, is the support.
        explicit definition(blueprint& plan);

        // The support card comes after the deck's.
        int nm_support_card;
    };

    explicit airport_item(const definition& rules)
        : card_building(rules, rules.nm_support_card + rules.cards.size()), rules(rules) {}

    std::vector<card_face> card_row() override;
    void serverdata(strct_card card) override;
    // Once bought, for the rest of the match; the row offers it no more.
    bool support_active = false;

private:
    std::vector<card_face> panel_row() override;
    void on_selected() override;
    bool accepts(const strct_card& card) const override;
    bool calls_home(const strct_card& card) const override;
    bool guard_closed(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;
    void add_support_card(std::vector<card_face>& row);
    void hide_helicopters(std::vector<card_face>& row) const;
    routine support_repair();

    shelter_deck& deck() const;
    deck_views& views() const;

    const definition& rules;
};

void plan_airport(blueprint& plan);

} // namespace vx
