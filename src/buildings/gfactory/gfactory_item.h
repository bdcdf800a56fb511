// The ground factory of every faction. A card opens the door, makes the unit inside, sends it to the
// gathering point and closes the door again, 3 s apart. Productions overlap, each with its own door
// movements; nothing is queued.
#pragma once

#include "buildings/card_building.h"

namespace vx {

class gfactory_item final : public card_building {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        std::vector<const catalogue_entry*> all_ground_unit;
        // Its units wear the skins that their owner chose.
        bool dresses_units;
        // One door that the factory squeezes upwards, two leaves that it folds to the sides, or one door
        // that it lowers.
        enum class door_kind { squeezes, leaves, slides } door;
    };

    explicit gfactory_item(const definition& rules) : card_building(rules), rules(rules) {}

    std::vector<card_face> card_row() override;

    // At once, unpaid, and whatever the cool-down. A number without a unit does nothing. It takes no link to
    // a computer player: every unit of one finds that player from its owner.
    void action_create_ground_unit(int nm, std::string uniq_id);

private:
    void on_created() override;
    bool accepts(const strct_card& card) const override;
    bool locked(int nm_card) const override;
    void carry_out(const strct_card& card) override {
        action_create_ground_unit(card.nm_card, card.created_uid);
    }

    routine create_ground_unit_enum(int nm, std::string uniq_id);
    pose on_ground(std::string_view anchor) const;
    // Each runs 3 s of game time from its own start, setting the door every frame; overlapping ones all
    // run, and the last to set it in a frame wins.
    routine open_door();
    routine close_door();
    routine move_door(vec3 from, vec3 to);
    void set_door(vec3 at);

    const definition& rules;
};

} // namespace vx
