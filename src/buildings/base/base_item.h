// The headquarters. It makes nothing and has no abilities: its cards are there to be looked at.
#pragma once

#include "buildings/card_building.h"

namespace vx {

class base_item final : public card_building {
public:
    explicit base_item(const definition& rules) : card_building(rules, 0), rules(rules) {}

    std::vector<card_face> card_row() override;

    // The flags of the owner's faction abilities, once on each device, before any building reads them.
    void chk_and_spawn_data_Saver();

private:
    void on_created() override { chk_and_spawn_data_Saver(); }
    void carry_out(const strct_card&) override {}

    const definition& rules;
};

} // namespace vx
