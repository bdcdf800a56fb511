// A timer in game time that restarts rather than stacks. Pushing it later costs nothing, so it suits
// what is renewed on every hit or scan: a health bar, a reveal, a shield.
#pragma once

#include "engine/scheduler.h"

namespace vx {

class deadline {
public:
    // Calls `on_end` after `time`, in place of any earlier call. A running deadline keeps its `on_end`.
    void set(routine_owner& owner, seconds time, std::function<void()> on_end);
    void cancel() { sleeper.stop(); }
    bool running() const { return sleeper.running(); }

private:
    routine sleep(routine_owner& owner, std::function<void()> on_end);

    routine_slot sleeper;
    double due = 0;
};

} // namespace vx
