// The connection monitor. A ranked match against computer players needs the internet as a real one does, and
// is lost when the device stays without it.
#pragma once

#include "match/match_part.h"

namespace vx {

class chk_net : public match_part {
public:
    using match_part::match_part;

    // Does nothing in a match that is played online, where the connection watches itself.
    void starter();
    void stop_chk_net();
    // Ends the match as lost by its connection, with `msg` as the reason.
    void pl_game_lefted(const std::string& msg);

    // The last check succeeded.
    bool have_net = true;

private:
    routine check();
    void count_disconect();

    routine_slot court_chk_net;
    int count_loose_net = 0;
};

} // namespace vx
