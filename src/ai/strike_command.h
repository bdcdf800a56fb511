// A computer player's strikes: missiles, sorties of what stands ready, artillery and beams. Each building
// strikes with all that it has ready, and then rests for the difficulty's pause. Strikes that cost nothing
// more always go; a sortie costs its model's price again, and goes only within what the forces may spend.
#pragma once

#include <map>

#include "ai/card_targets.h"

namespace vx {

// The card sends out what stands on a deck, and so costs the model's price once more.
bool is_sortie(const card_face& face);

// What the sorties of one turn may cost: the first paid one of each building, and any more.
struct sortie_budget {
    int first, more;
};

class strike_command {
public:
    strike_command(ai_seat& seat, const card_targets& targets) : seat(seat), targets(targets) {}

    // Spends within `budget` on sorties, and gives what it spent.
    int work(sortie_budget budget);

private:
    bool strike_from(card_holder& holder, sortie_budget& budget);

    ai_seat& seat;
    const card_targets& targets;
    // By object id.
    std::map<std::string, seconds> rests_until;
    int spent = 0;
};

} // namespace vx
