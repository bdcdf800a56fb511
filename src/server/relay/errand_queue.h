// Keeps the database and the disk off the thread that relays. Errands run in order on whichever thread
// calls run(); their replies come back on the thread that calls deliver_replies().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vx::relaying {

class errand_queue {
public:
    using reply = std::function<void()>;

    // A request that can be made again. False when too many wait already.
    bool ask(std::function<reply()> errand);
    // Something that must not be lost, so it is never refused.
    void store(std::function<void()> errand);

    // Runs errands until finish() has been called and none is left.
    void run();
    void finish();
    // Runs the errands that wait now.
    void run_waiting();
    void deliver_replies();

private:
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<reply()>> errands;
    std::deque<reply> replies;
    bool finishing = false;
};

} // namespace vx::relaying
