#include "protocol/enet_backoff.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct backoff_case {
    enet_uint32 round_trip, variance;
    enet_uint32 wait, next_look; // the command's wait to be sent again, and when ENet looks at time-outs
    enet_uint32 wait_after, next_look_after;
};

// The command was sent at 1,000 ms.
class resend_backoff : public testing::TestWithParam<backoff_case> {};

TEST_P(resend_backoff, shortens_a_long_wait_and_looks_again_only_when_it_is_due) {
    const backoff_case& given = GetParam();
    ENetPeer peer{};
    peer.roundTripTime = given.round_trip;
    peer.roundTripTimeVariance = given.variance;
    peer.nextTimeout = given.next_look;
    enet_list_clear(&peer.sentReliableCommands);
    ENetOutgoingCommand command{};
    command.sentTime = 1000;
    command.roundTripTimeout = given.wait;
    enet_list_insert(enet_list_end(&peer.sentReliableCommands), &command);

    limit_resend_backoff(peer);
    EXPECT_EQ(command.roundTripTimeout, given.wait_after);
    EXPECT_EQ(peer.nextTimeout, given.next_look_after);
}

INSTANTIATE_TEST_SUITE_P(
    cases, resend_backoff,
    testing::Values(backoff_case{10, 5, 4000, 5000, 500, 1500},       // at most half a second on a short line
                    backoff_case{10, 5, 4000, 1200, 500, 1200},       // an earlier look stays
                    backoff_case{10, 5, 300, 5000, 300, 5000},        // a short wait is left alone
                    backoff_case{400, 100, 4000, 5000, 1600, 2600})); // twice a slow line's round trip

} // namespace
} // namespace vx
