/*
 * Pushing a running deadline later only moves `due`: the sleeping routine wakes at the old time,
 * finds time left and waits again. An earlier `due` restarts the routine.
 */
#include "engine/deadline.h"

namespace vx {

void deadline::set(routine_owner& owner, seconds time, std::function<void()> on_end) {
    const double was_due = std::exchange(due, owner.game_time() + time.count());
    if (!running() || due < was_due)
        sleeper.restart(sleep(owner, std::move(on_end)));
}

routine deadline::sleep(routine_owner& owner, std::function<void()> on_end) {
    do
        co_await owner.wait(seconds(due - owner.game_time()));
    while (due - owner.game_time() > 1e-3);
    // So that `on_end` can set it again.
    sleeper.stop();
    on_end();
}

} // namespace vx
