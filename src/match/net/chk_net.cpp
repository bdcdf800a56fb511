#include "match/net/chk_net.h"

#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {

void chk_net::starter() {
    stop_chk_net();
    if (match.offline_mode)
        invoke_repeating(1s, 5s, [this] {
            // The probes time out, but two of them can take longer than a period.
            if (!court_chk_net.running())
                court_chk_net.restart(check());
        });
}

void chk_net::stop_chk_net() {
    stop_routines();
    court_chk_net.stop();
    count_loose_net = 0;
    have_net = true;
}

routine chk_net::check() {
    if (match.offline_mode)
        have_net = co_await online.startup.CheckInternetConnection();
    else
        have_net = sv.connection.connected_to_sv();
    if (have_net)
        count_loose_net = 0;
    else
        count_disconect();
}

void chk_net::count_disconect() {
    if (++count_loose_net > 5)
        pl_game_lefted("");
}

void chk_net::pl_game_lefted(const std::string& msg) {
    if (match.game_end)
        return stop_chk_net();
    sv.end_match({result_code::lost_connection, msg});
}

} // namespace vx
