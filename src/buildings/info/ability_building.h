// A building whose cards are abilities: the intelligence buildings, and the special buildings that need no
// state of their own. Each card names its effect in the data; helicopters that it makes follow those cards.
#pragma once

#include "buildings/card_building.h"
#include "buildings/info/card_effect.h"
#include "buildings/info/helipad.h"

namespace vx {

class data_saver_country;

class ability_building final : public card_building {
public:
    struct card_rules {
        card_effect effect;
        // A one-shot card's ability. It is put on all the owner's buildings of this kind, and ends with
        // the last of them, unless it is a perk: the player keeps those, and the next building has it again.
        std::string once;
        bool data_saver_country::*perk = nullptr;
        // Whether only the owner's copy starts the card's cool-down; the other copies never show it. A
        // computer player's building cools all the same, for that is where the player keeps its cool-downs.
        bool cools_on_owner_copy = false;
        // A one-shot card spent before this building was made takes effect again when it is made.
        bool again_at_creation = false;
        // A spent one-shot card is still taken, and paid for, though it changes nothing.
        bool taken_when_spent = false;
        // Once spent, its face is greyed only while its period is 0: the countdown of any other period ends
        // and draws it usable again.
        bool greyed_only_without_period = false;
        // Greyed only on the building that used it and on those made after, not on those already standing.
        bool spent_here_only = false;
    };

    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        std::vector<card_rules> abilities;
        helipad pad;
    };

    explicit ability_building(const definition& rules)
        : card_building(rules, rules.cards.size() + !rules.pad.empty()), rules(rules) {}

    std::vector<card_face> card_row() override;

private:
    void on_created() override;
    bool accepts(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;

    card_use use_of(const strct_card& card) const;
    bool spent(const card_rules& one_shot) const;
    // Whether this building's row greys the one-shot card.
    bool greyed(const card_rules& one_shot) const;
    void spend(const card_rules& one_shot);

    const definition& rules;
};

} // namespace vx
