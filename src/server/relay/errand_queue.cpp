/*
 * Two queues under one mutex carry work between threads: errands go in through ask() or store(),
 * and what they return waits in the other until deliver_replies(). Neither errands nor replies run
 * with the mutex held, so both may queue more errands.
 */
#include "server/relay/errand_queue.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace vx::relaying {
namespace {

// Enough for every client of a full server to register at once, twice over.
constexpr std::size_t max_waiting = 8192;

} // namespace

bool errand_queue::ask(std::function<reply()> errand) {
    const std::lock_guard guard(lock);
    // Stored errands count too: with 8192 waiting, store() still adds one, and ask() refuses until
    // fewer than 8192 are left.
    if (errands.size() >= max_waiting)
        return false;
    errands.push_back(std::move(errand));
    changed.notify_one();
    return true;
}

void errand_queue::store(std::function<void()> errand) {
    const std::lock_guard guard(lock);
    errands.push_back([errand = std::move(errand)] {
        errand();
        return reply();
    });
    changed.notify_one();
}

void errand_queue::run() {
    std::unique_lock guard(lock);
    while (!finishing || !errands.empty()) {
        changed.wait(guard, [this] { return finishing || !errands.empty(); });
        // run_waiting() takes the same mutex, which is not recursive, so holding it here would
        // deadlock.
        guard.unlock();
        run_waiting();
        guard.lock();
    }
}

void errand_queue::finish() {
    const std::lock_guard guard(lock);
    finishing = true;
    changed.notify_one();
}

void errand_queue::run_waiting() {
    std::unique_lock guard(lock);
    while (!errands.empty()) {
        const auto errand = std::move(errands.front());
        errands.pop_front();
        guard.unlock();
        reply answer;
        try {
            answer = errand();
        } catch (const std::exception& error) {
            spdlog::error("game server: storage failed: {}", error.what());
        }
        guard.lock();
        // Empty after store(), or when the errand threw: its asker then hears nothing.
        if (answer)
            replies.push_back(std::move(answer));
    }
}

void errand_queue::deliver_replies() {
    std::unique_lock guard(lock);
    const auto ready = std::exchange(replies, {});
    guard.unlock();
    for (const reply& answer : ready)
        answer();
}

} // namespace vx::relaying
