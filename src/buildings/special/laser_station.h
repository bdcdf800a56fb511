// The ground station of a laser satellite. Card 0 brings a beam down from the sky, which burns what is under
// it for a while; card 1 leads the live beam to another spot.
#pragma once

#include "buildings/card_building.h"
#include "buildings/special/toggle_site.h"
#include "core/damage_records.h"

namespace vx {

class laser_station final : public card_building, public toggle_site {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        int burns;
        float speed;
        // Of one burn; they come a second apart.
        strct_power_damage damage;
    };

    explicit laser_station(const definition& rules) : card_building(rules), rules(rules) {}

    handle<object> active_laser;

    std::vector<card_face> card_row() override;
    std::optional<card_face> toggle_card() override;

private:
    enum card_number { fire_card, move_card };

    bool accepts(const strct_card& card) const override { return card.nm_card == fire_card || active_laser; }
    void carry_out(const strct_card& card) override;
    void on_disabled(bool /*now*/) override { end_beam(); }
    void on_destroy() override { end_beam(); }

    routine burn();
    routine show_beam();
    void end_beam();

    const definition& rules;
    vec3 target_pos{};
    routine_slot burning, looks;
};

} // namespace vx
