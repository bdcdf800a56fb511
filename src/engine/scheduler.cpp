/*
 * Parks waiting routines and resumes them when due: one heap counts game steps, one real seconds,
 * and a plain list holds those waiting for a frame. Awaiters enter through `enqueue`, and the
 * `run_` calls of the scheduler drain them. An owner keeps handles to what it runs, so that it can
 * stop it.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Waits are floats: without this, rounding would make some last one step too long.
constexpr double slack = 1e-4;

// Reversed, because the standard heaps keep the largest in front; equal times resume in the order
// they were queued.
constexpr auto later = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
};

} // namespace

void scheduler::enqueue(wake on, seconds delay, waiter waiting) {
    if (on == wake::next_frame) {
        frame_waiters.push_back(std::move(waiting));
        return;
    }
    const double length = delay.count() > 0 ? delay.count() : 0;
    const bool real = on == wake::real_time;
    // A wait of 0.1 gives ceil(0.0999 / 0.02) = 5 steps. The minimums put even a zero wait past
    // the present, or `run_due` could resume the same routine forever.
    const double due = real ? real_now + std::max(length - slack, 1e-9)
                            : double(step_count) + std::max(1., std::ceil((length - slack) / 0.02));
    auto& heap = real ? real_timers : game_timers;
    heap.push_back({due, next_order++, std::move(waiting)});
    std::push_heap(heap.begin(), heap.end(), later);
}

void scheduler::run_due(std::vector<timer>& heap, double now) {
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), later);
        // Taken off the heap before it resumes, since the routine may push its next wait there.
        const waiter waiting = std::move(heap.back().waiting);
        heap.pop_back();
        waiting->resume();
    }
}

void scheduler::run_step() {
    run_due(game_timers, double(step_count));
}

void scheduler::run_real_time(double now) {
    real_now = std::max(real_now, now);
    run_due(real_timers, real_now);
}

void scheduler::run_frame() {
    // Swapped out first, so that a routine which waits again lands in the next frame's list.
    for (const auto& waiting : std::exchange(frame_waiters, {}))
        waiting->resume();
}

routine_handle routine_owner::run(routine body) {
    if (routines.size() == routines.capacity())
        std::erase_if(routines, [](const routine_handle& each) { return !each.running(); });
    const routine_handle started(std::move(body));
    // Stored before it runs, so that a stop during its first stretch reaches it too.
    routines.push_back(started);
    started.run();
    return started;
}

void routine_owner::stop_routines() {
    for (const auto& each : std::exchange(routines, {}))
        each.stop();
}

routine_handle routine_owner::invoke(seconds delay, std::function<void()> call) {
    return run(call_later(delay, std::nullopt, std::move(call)));
}

routine_handle routine_owner::invoke_repeating(seconds first, seconds period, std::function<void()> call) {
    return run(call_later(first, period, std::move(call)));
}

routine routine_owner::call_later(seconds first, std::optional<seconds> period, std::function<void()> call) {
    co_await wait(first);
    call();
    while (period) {
        co_await wait(*period);
        call();
    }
}

routine routine_owner::tween(seconds duration, std::function<void(float)> apply) {
    const double began = real_time();
    while (real_time() - began < duration.count()) {
        apply(float(real_time() - began) / duration.count());
        co_await next_frame();
    }
    // The loop ends short of 1 or is skipped for a zero duration, so the end value needs its own
    // call.
    apply(1);
}

} // namespace vx
