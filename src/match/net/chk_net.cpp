/*
 * Watches the internet connection during an offline-mode match and ends the match after too many
 * misses in a row. starter schedules the checks, each check reports to count_connect or
 * count_disconect, and a single success clears the count of misses.
 */
#include "match/net/chk_net.h"

#include "core/safe_calculator.h"
#include "engine/device/http_client.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {

chk_net::chk_net(server_base& owner) : match_part(owner) {
    sv.on_battle_start.subscribe(*this, [this](pl_controller&) { warning_shown = false; });
}

void chk_net::starter() {
    stop_routines();
    if (match.offline_mode)
        invoke_repeating(1s, 5s, [this] { start_chk_net(); });
}

void chk_net::stop_chk_net() {
    stop_routines();
    court_chk_net.stop();
    count_loose_net = 0;
}

// A probe that never ends holds the check until the next one replaces it.
void chk_net::start_chk_net() {
    court_chk_net.restart(check());
}

routine chk_net::check() {
    if (!match.offline_mode) {
        sv.connection.connected_to_sv() ? count_connect() : count_disconect();
        co_return;
    }
    auto& http = in.service<http_client>();
    // The web host's root answers a HEAD request with an empty success.
    if ((co_await http.fetch(http_request::head(online.host.address.web + '/'))).ok())
        co_return count_connect();
    const std::string second = store.GetString("chknetsite", "");
    // The second site is asked only if one is stored and the first probe failed. With none stored,
    // the first failure alone counts as a miss.
    const bool reached = !second.empty() && (co_await http.fetch(http_request::head(second))).ok();
    reached ? count_connect() : count_disconect();
}

void chk_net::count_connect() {
    count_loose_net = 0;
    have_net = net_avaible = true;
    warning_shown = false;
}

void chk_net::count_disconect() {
    have_net = false;
    ++count_loose_net;
    warning_shown = true;
    // The sixth miss in a row ends the match. With checks at 1, 6, 11, 16, 21 and 26 s that all
    // fail quickly, this comes about 26 s after starter.
    if (count_loose_net > 5) {
        net_avaible = false;
        pl_game_lefted("");
    }
}

void chk_net::pl_game_lefted(const std::string& msg) {
    if (match.game_end)
        return stop_chk_net();
    sv.end_match({result_code::lost_connection, msg});
    stop_chk_net();
}

} // namespace vx
