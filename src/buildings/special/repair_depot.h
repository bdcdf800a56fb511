// The repair depot. Each of its first cards is a bay: it buys a tractor, and from then on sends that to one
// of the owner's damaged buildings, which it mends slowly and to the end. The last card makes helicopters.
#pragma once

#include "buildings/card_building.h"
#include "buildings/info/helipad.h"

namespace vx {

class repair_depot final : public card_building {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        int bays;
        std::string tractor_model;
        helipad pad;
    };

    explicit repair_depot(const definition& rules)
        : card_building(rules, rules.bays + 1), rules(rules), tractors(rules.bays) {}

    int tractor_count() const;

    std::vector<card_face> card_row() override;

private:
    // The two cards of the definition, which every bay shows in turn.
    enum bay_card { buy_card, send_card };

    struct tractor {
        bool created = false;
        routine_slot job;
        handle<object> look;
    };

    bool accepts(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;
    void on_dead() override;

    routine repair(int bay, handle<strct_obj_base> building);
    // At the building that it mends, or in its bay when that is null.
    void show_tractor(int bay, strct_obj_base* at_work);

    const definition& rules;
    std::vector<tractor> tractors;
};

} // namespace vx
