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

    // The build count of one card.
    struct strct_navy_create {
        // Creations and losses leave its count alone, and it is never shown unusable.
        bool is_unlimited = false;
        // The number of its ships afloat at which the card is shown unusable.
        int nm_can_create = 0;
        int nm_created = 0;
        // Once one of its ships is made or adopted, until the count falls to 0.
        bool created = false;
    };

    explicit navy_item(const definition& rules);

    std::vector<strct_navy_create> all_navy_create_strct;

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
};

} // namespace vx
