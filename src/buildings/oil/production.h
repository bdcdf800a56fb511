// The income building of every faction. It pays its owner at a fixed period while it is not disabled, and
// may have one card, bought once, that raises the amount.
#pragma once

#include "buildings/card_building.h"

namespace vx {

class production final : public card_building {
public:
    explicit production(const definition& rules) : card_building(rules) {}

    int nm_recive = 0, plus_recive = 0;
    bool plus_active = false;
    // The building that shields this one against hacking.
    handle<object> AntiHack;

    std::vector<card_face> card_row() override;
    // A computer player calls this once the building stands. It gets the bonus without the card.
    void start_recive_ai();
    // The bonus, as card 0 gives it. Nothing calls it.
    void action1() { plus_active = true; }
    void show_effect_hacked();
    void effect_antihack();

private:
    void on_created() override;
    bool accepts(const strct_card&) const override { return !plus_active; }
    // Only card 0 has an action; the row has no other.
    void carry_out(const strct_card& card) override {
        if (card.nm_card == 0)
            action1();
    }
    routine recive(float first_wait);

    float time_recive = 0;
    bool started_recive_ai = false;
};

} // namespace vx
