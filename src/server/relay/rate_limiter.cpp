/*
 * Sorts messages into kinds of traffic and limits each kind separately, keeping one time per kind
 * instead of a count of tokens.
 */
#include "server/relay/rate_limiter.h"

#include "protocol/message_ids.h"

#include <algorithm>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;

struct allowance {
    int per_second;
    int burst; // covers what piles up on a client during ten seconds of silence
};

// In the order of `traffic`. Each unit reports its position once a second, and voice takes 40 messages.
constexpr allowance allowances[] = {{500, 2000}, {1000, 8000}, {200, 2000}, {2, 40}};

} // namespace

// Numbers not listed here, unknown ones included, count as requests, the kind with the smallest
// allowance.
traffic traffic_of(std::uint16_t message_number) {
    using enum ClientToServerId;
    switch (static_cast<ClientToServerId>(message_number)) {
    case roominfo:
    case ready:
    case send_time:
    case client_to_sv_voice:
    case client_to_sv_pos_rot:
    case client_to_sv_pos_rot_tanker:
    case client_to_sv_oil_owner:
    case client_to_sv_zone_owner:
    case client_to_sv_pl_oil:
    case client_to_sv_pl_zone:
        return traffic::stream;
    case client_to_sv_msg_recive:
        return traffic::receipt;
    case send_data_card:
    case send_builder_item:
    case send_money:
    case sendmoneyally:
    case send_dataskin:
    case client_to_sv_explode:
    case client_to_sv_explode_airplane:
    case client_to_sv_disable_obj:
    case sendmatch:
    case leaveroom:
    case left:
        return traffic::command;
    default:
        return traffic::request;
    }
}

// Each message pushes the refill time back by its cost, and is refused if that lies further ahead
// than the burst. A request costs 500 ms and may reach 20 s: 40 at once pass, the 41st would reach
// 20.5 s and fails, and half a second later one more passes. A refusal stores nothing, so it does
// not lengthen the wait.
bool rate_limiter::allow(traffic kind, date_time now) {
    const auto index = static_cast<std::size_t>(kind);
    const auto cost = 1'000'000us / allowances[index].per_second;
    const auto refilled = std::max<decltype(refilled_at)::value_type>(refilled_at[index], now) + cost;
    if (refilled - now > cost * allowances[index].burst)
        return false;
    refilled_at[index] = refilled;
    return true;
}

} // namespace vx::relaying
