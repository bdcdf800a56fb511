#include "engine/routine.h"

namespace vx {

void detail::routine_state::resume() {
    if (!root)
        return;
    // The routine may drop the last handle to itself, and may throw.
    struct on_return {
        std::shared_ptr<routine_state> state;
        ~on_return() {
            state->executing = false;
            if (state->stopped || state->root.done())
                state->stop();
        }
    } guard{shared_from_this()};
    executing = true;
    waiting.resume();
}

void detail::routine_state::stop() {
    stopped = true;
    // Destroying the outermost frame takes the awaited ones with it.
    if (root && !executing)
        std::exchange(root, nullptr).destroy();
}

routine_handle::routine_handle(routine body) : state(std::make_shared<detail::routine_state>()) {
    body.frame.promise().state = state.get();
    state->root = state->waiting = std::exchange(body.frame, nullptr);
}

void routine_handle::run() const {
    state->resume();
}

void routine_handle::stop() const {
    if (const auto held = state)
        held->stop();
}

void routine_slot::restart(routine body) {
    stop();
    current = routine_handle(std::move(body));
    current.run();
}

} // namespace vx
