// The base of the coordinator's parts. They live as long as the app, and reach one another through `sv`.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/scheduler.h"

namespace vx {

class online_services;
class safeCalculator;
class server_base;
class world;
struct match_state;

// The coordinator's diagnostic trace.
void coordinator_log(world& in, const std::string& line);

class match_part : public routine_owner {
public:
    explicit match_part(server_base& sv);

protected:
    // The player's account id.
    std::string account() const;
    // Tells a guest that this is not for guests, and gives true for one.
    bool refuse_guest() const;
    // The diagnostic log.
    void addmsg(const std::string& line) const;

    server_base& sv;
    world& in;
    match_state& match;
    safeCalculator& store;
    online_services& online;
};

} // namespace vx
