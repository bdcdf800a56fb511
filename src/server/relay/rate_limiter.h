// Bounds what one client may send, with an allowance for each kind of traffic that refills over time.
#pragma once

#include "protocol/date_time.h"

#include <array>
#include <cstdint>

namespace vx::relaying {

enum class traffic {
    stream,  // positions, voice, totals, polls: the next one replaces a lost one
    receipt, // acknowledgements: a lost one only causes a resend
    command, // changes a match, so it cannot be dropped in silence
    request, // costs a query or reaches many players
};

traffic traffic_of(std::uint16_t message_number);

class rate_limiter {
public:
    bool allow(traffic kind, date_time now);

private:
    // When each allowance will be whole again.
    std::array<std::chrono::sys_time<std::chrono::microseconds>, 4> refilled_at{};
};

} // namespace vx::relaying
