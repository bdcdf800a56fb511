// The connection monitor. A ranked match against computer players needs the internet as a real one does, and
// is lost when the device stays without it.
#pragma once

#include "match/match_part.h"

namespace vx {

class chk_net : public match_part {
public:
    explicit chk_net(server_base& sv);

    // Does nothing in a match that is played online, where the connection watches itself.
    void starter();
    void stop_chk_net();
    // Stops the check that runs, if any, and starts a new one.
    void start_chk_net();
    void count_connect();
    void count_disconect();
    // Ends the match as lost by its connection, with `msg` as the reason.
    void pl_game_lefted(const std::string& msg);

    // The last check succeeded.
    bool have_net = true;
    // False once the miss limit was passed.
    bool net_avaible = true;
    // The battle screen's network warning image, which a new battle screen shows hidden.
    bool warning_shown = false;
    int count_loose_net = 0;

private:
    routine check();

    routine_slot court_chk_net;
};

} // namespace vx
