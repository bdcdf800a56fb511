#include "match/match_part.h"

#include "core/safe_calculator.h"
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

void match_part::addmsg(const std::string& line) const {
    online.host.log(line);
}

} // namespace vx
