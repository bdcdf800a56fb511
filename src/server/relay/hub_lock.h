// The locks over the game server's hub: one for each of its sockets. A socket's thread holds its own while it
// passes on the messages of the matches played on its port, which no other thread touches meanwhile, so that
// the sockets' threads never wait for one another. All the rest takes the whole hub, every lock at once.
#pragma once

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace vx::relaying {

class hub_lock {
public:
    explicit hub_lock(std::size_t lanes = 1) : lanes(std::max<std::size_t>(lanes, 1)) {}
    hub_lock(const hub_lock&) = delete;

    // The whole hub.
    void lock() {
        // Never waits for one lock while it holds another: a thread that is held up in its own matches, or
        // is off its core, then holds up only those who wait for the whole hub, not the other sockets.
        for (std::size_t first = 0;;) {
            lanes[first].lock();
            const std::size_t failed = take_all_but(first);
            if (failed == lanes.size())
                return;
            lanes[first].unlock();
            first = failed;
            std::this_thread::yield();
        }
    }
    void unlock() {
        for (std::mutex& each : lanes)
            each.unlock();
    }

    // One socket's own matches.
    std::mutex& lane(std::size_t index) { return lanes[index % lanes.size()]; }

private:
    // Takes every lock but `held` without waiting, or none: gives the first it could not take, or the count.
    std::size_t take_all_but(std::size_t held) {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            if (i == held || lanes[i].try_lock())
                continue;
            for (std::size_t taken = 0; taken < i; ++taken)
                if (taken != held)
                    lanes[taken].unlock();
            return i;
        }
        return lanes.size();
    }

    std::vector<std::mutex> lanes;
};

} // namespace vx::relaying
