// The navy yard of every faction. Its cards have no cool-down: each is limited by the number of its ships
// that are afloat, and an owner has one tanker at most.
#pragma once

#include "buildings/card_building.h"
#include "units/naval/home_yard.h"

namespace vx {

class navy_movement;

class navy_item final : public card_building, public INavyItem {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        std::vector<const catalogue_entry*> prefab_navy;
        // For each card; empty where it is unlimited.
        std::vector<std::optional<int>> nm_can_create;
    };

    explicit navy_item(const definition& rules)
        : card_building(rules), rules(rules), nm_created(rules.cards.size()) {}

    std::vector<card_face> card_row() override;

    // At once, unpaid, and whatever the limit. Null for a number without a ship.
    navy_movement* action_create_navy(int nm_card, std::string uniq_id);

    vec3 pos_extract() const override;
    void iam_destroy(int nm) override;

private:
    void on_created() override;
    bool accepts(const strct_card& card) const override;
    void carry_out(const strct_card& card) override { action_create_navy(card.nm_card, card.created_uid); }

    navy_movement* owners_tanker() const;

    const definition& rules;
    std::vector<int> nm_created;
};

} // namespace vx
