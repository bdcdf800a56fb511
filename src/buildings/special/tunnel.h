// One mouth of a player's tunnel network. All of the player's tunnels share the units inside, and have one
// card for each, which lets it out there. The last tunnel to go lets them all out.
#pragma once

#include <memory>

#include "buildings/card_building.h"
#include "units/ground/tunnel_mouth.h"

namespace vx {

class tunnel final : public card_building, public tunnel_mouth {
public:
    static constexpr std::size_t capacity = 5;

    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        card_definition let_out;
    };

    explicit tunnel(const definition& rules) : card_building(rules, capacity), rules(rules) {}

    vec3 pos_move() const override { return mouth.position; }
    void request_add_tunnel(gunit_movement& unit) override;

    std::vector<card_face> card_row() override;
    void serverdata(strct_card card) override;

private:
    using unit_list = std::vector<handle<gunit_movement>>;

    void on_created() override;
    bool accepts(const strct_card& card) const override { return chosen_by(card) != nullptr; }
    void carry_out(const strct_card& card) override { export_gunit(*chosen_by(card)); }
    void on_dead() override;

    // Without those that have died meanwhile, on another copy's word.
    unit_list& inside() const;
    gunit_movement* chosen_by(const strct_card& card) const;
    void export_gunit(gunit_movement& unit);
    void refresh_open_row() const;

    const definition& rules;
    std::shared_ptr<unit_list> stored = std::make_shared<unit_list>();
    pose mouth;
    bool collapsed = false;
};

} // namespace vx
