#include "server/relay/hub_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;

// From another thread, since a thread must not try a lock that it holds.
bool free_now(std::mutex& lane) {
    return std::async(std::launch::async,
                      [&] {
                          const bool taken = lane.try_lock();
                          if (taken)
                              lane.unlock();
                          return taken;
                      })
        .get();
}

TEST(hub_lock, the_whole_hub_waits_for_a_busy_lane_without_holding_up_the_others) {
    hub_lock lock(3);
    lock.lane(1).lock(); // a socket's thread, busy with its own matches
    std::atomic<bool> whole_taken = false;
    auto whole = std::async(std::launch::async, [&] {
        const std::scoped_lock held(lock);
        whole_taken = true;
    });

    // Meanwhile the other sockets' threads go on with theirs, round after round. A lane that is held up
    // stays in `rounds` until lane 1 is free again, so that the test ends either way.
    std::vector<std::future<void>> rounds;
    bool held_up = false;
    for (int round = 0; round < 200 && !held_up; ++round) {
        for (const std::size_t other : {0u, 2u}) {
            rounds.push_back(
                std::async(std::launch::async, [&, other] { const std::scoped_lock own(lock.lane(other)); }));
            held_up = held_up || rounds.back().wait_for(2s) != std::future_status::ready;
        }
    }
    EXPECT_FALSE(held_up);
    EXPECT_FALSE(whole_taken);

    lock.lane(1).unlock();
    ASSERT_EQ(whole.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(whole_taken);
}

TEST(hub_lock, the_whole_hub_shuts_every_lane_out) {
    hub_lock lock(4);
    lock.lock();
    for (std::size_t lane = 0; lane < 4; ++lane)
        EXPECT_FALSE(free_now(lock.lane(lane))) << lane;
    lock.unlock();
    for (std::size_t lane = 0; lane < 4; ++lane)
        EXPECT_TRUE(free_now(lock.lane(lane))) << lane;
}

} // namespace
} // namespace vx::relaying
