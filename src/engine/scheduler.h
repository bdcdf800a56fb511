// The clocks, and the routines that wait on them.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace vx {

// The length of one physics step, in seconds of game time.
inline constexpr float step_time = 0.02f;

class scheduler {
public:
    enum class wake { game_time, real_time, next_step, next_frame };

    struct awaiter : std::suspend_always {
        scheduler* clock;
        wake on;
        seconds delay;

        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> at) {
            clock->enqueue(on, delay, detail::park(at));
        }
    };

    // Game time moves in whole steps, so the rules never see the frame rate.
    std::int64_t steps() const { return step_count; }
    double game_time() const { return double(step_count) * 0.02; }
    double real_time() const { return real_now; }

    void begin_step() { ++step_count; }
    void run_step();
    void run_real_time(double now);
    void run_frame();

private:
    using waiter = std::shared_ptr<detail::routine_state>;
    struct timer {
        double due;
        std::uint64_t order;
        waiter waiting;
    };

    void enqueue(wake on, seconds delay, waiter waiting);
    void run_due(std::vector<timer>& heap, double now);

    std::vector<timer> game_timers, real_timers;
    std::vector<waiter> frame_waiters;
    std::int64_t step_count = 0;
    double real_now = 0;
    std::uint64_t next_order = 0;
};

// The base of whatever runs routines: components, widgets and services. Its routines end with it.
class routine_owner : public trackable {
public:
    explicit routine_owner(scheduler& clock) : clock(&clock) {}
    ~routine_owner() override { stop_routines(); }

    routine_handle run(routine body);
    // Stops what `run` and the calls below started; a routine_slot looks after itself.
    void stop_routines();

    routine_handle invoke(seconds delay, std::function<void()> call);
    routine_handle invoke_repeating(seconds first, seconds period, std::function<void()> call);
    // Calls `apply` each frame with a share that goes from 0 to exactly 1, in real time. See easing.h.
    routine tween(seconds duration, std::function<void(float)> apply);

    // A wait in game time lasts at least one step.
    scheduler::awaiter wait(seconds time) const { return {{}, clock, scheduler::wake::game_time, time}; }
    scheduler::awaiter wait_real(seconds time) const { return {{}, clock, scheduler::wake::real_time, time}; }
    scheduler::awaiter next_step() const { return {{}, clock, scheduler::wake::next_step, {}}; }
    scheduler::awaiter next_frame() const { return {{}, clock, scheduler::wake::next_frame, {}}; }

    double game_time() const { return clock->game_time(); }
    double real_time() const { return clock->real_time(); }

protected:
    // For owners that learn their clock after construction.
    routine_owner() = default;
    void use_clock(scheduler& to) { clock = &to; }

private:
    routine call_later(seconds first, std::optional<seconds> period, std::function<void()> call);

    scheduler* clock = nullptr;
    std::vector<routine_handle> routines;
};

} // namespace vx
