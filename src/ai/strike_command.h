// A computer player's strikes that cost nothing more: missiles, sorties of what stands ready, artillery and
// beams. Each building strikes with all that it has ready, and then rests for the difficulty's pause.
#pragma once

#include <map>

#include "ai/card_targets.h"

namespace vx {

class strike_command {
public:
    strike_command(ai_seat& seat, const card_targets& targets) : seat(seat), targets(targets) {}

    void work();

private:
    bool strike_from(card_holder& holder);

    ai_seat& seat;
    const card_targets& targets;
    // By object id.
    std::map<std::string, seconds> rests_until;
};

} // namespace vx
