#include "match/match_part.h"

#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {

match_part::match_part(server_base& sv)
    : routine_owner(sv.in.clock()), sv(sv), in(sv.in), match(sv.match), store(in.service<safeCalculator>()),
      online(in.service<online_services>()) {}

std::string match_part::account() const {
    return online.host.account_id();
}

bool match_part::refuse_guest() const {
    if (online.host.is_guest())
        sv.show_msg(online_text::not_as_guest);
    return online.host.is_guest();
}

// The platform log takes every line: on this system the game always runs as the developer's build. With
// "special_log" the line goes to the error log too, which uploads it, under the player's account.
void coordinator_log(world& in, const std::string& line) {
    log_info(in, line);
    auto* store = in.find_service<safeCalculator>();
    auto* online = in.find_service<online_services>();
    if (store && online && store->GetInt("special_log", 0) == 1)
        log_error(in, online->host.account_id() + ":" + line);
}

void match_part::addmsg(const std::string& line) const {
    coordinator_log(in, line);
}

} // namespace vx
