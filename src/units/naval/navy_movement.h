// Every ship. A tanker also has a `tanker_cycle`, and a carrier a `shelter_deck`, to which it passes their
// cards.
#pragma once

#include "units/unit_core.h"

namespace vx {

class navy_movement final : public unit_core, public receiver<msg::recive_data_tanker_from_sv> {
public:
    static constexpr int cycle_on_card = 2, cycle_off_card = 3;

    struct definition : unit_core::definition {
        explicit definition(blueprint& plan);

        bool is_tracker;
        card_definition cycle_on, cycle_off;
    };

    explicit navy_movement(const definition& rules) : unit_core(rules, nav_area::sea), rules(rules) {}

    // Its yard, which is an INavyItem.
    handle<object> mybase;

    bool is_tracker() const { return rules.is_tracker; }

    // Also switches a tanker's cycle off. A ship looks for no free spot.
    void MoveTo(vec3 destination) override;
    std::vector<card_face> card_row() override;
    void serverdata(strct_card card) override;

    void receive(const msg::dead& message) override;
    void receive(const msg::recive_data_tanker_from_sv& message) override;

private:
    void awake() override;
    void start() override;
    std::vector<card_face> panel_row() override;
    bool accepts(const strct_card& card) const override;
    // Any card but the deck's is paid for, and does what it can.
    bool pays_for_refused(const strct_card& card) const override;
    bool calls_home(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;
    void chase(vec3 target) override { MoveTo(target); }
    bool engage(strct_obj_base& target) override;
    bool attack_ends_in_range() const override { return false; }
    void send_sample() override;

    const definition& rules;
};

} // namespace vx
