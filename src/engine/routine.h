// Timed routines, as coroutines. A routine runs once it is started or awaited, at once and up to its
// first wait. Take arguments by value, and keep handles, never pointers, across a wait.
//
// GCC 12 destroys a braced temporary twice when it is built inside a co_await expression. Give such a
// value (and a capturing lambda) a name on the line before. It also destroys twice the task of
// `co_await (c ? a() : b())`, so that the routine crashes when it goes on: await in each branch, or name
// the task first (tools/check_awaits.sh, run with the tests, finds the form).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vx {

namespace detail {

// One started routine, with the chain of routines that it awaits.
struct routine_state : std::enable_shared_from_this<routine_state> {
    std::coroutine_handle<> root, waiting;
    bool executing = false, stopped = false;

    void resume();
    void stop();
};

struct promise_base {
    routine_state* state = nullptr;
    std::coroutine_handle<> awaiter = std::noop_coroutine();

    struct back_to_awaiter : std::suspend_always {
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            return self.promise().awaiter;
        }
    };
    std::suspend_always initial_suspend() { return {}; }
    back_to_awaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { throw; }
};

template <class T>
struct promise_result : promise_base {
    std::optional<T> value;
    void return_value(T result) { value = std::move(result); }
    T take() { return std::move(*value); }
};

template <>
struct promise_result<void> : promise_base {
    void return_void() {}
    void take() {}
};

// Marks where the routine goes on, for whoever wakes it.
template <class Promise>
std::shared_ptr<routine_state> park(std::coroutine_handle<Promise> at) {
    at.promise().state->waiting = at;
    return at.promise().state->shared_from_this();
}

} // namespace detail

// A routine that gives a value to the routine that awaits it.
template <class T>
class [[nodiscard]] task {
public:
    struct promise_type : detail::promise_result<T> {
        task get_return_object() { return task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    task(task&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    ~task() {
        if (frame)
            frame.destroy();
    }

    bool await_ready() const { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        frame.promise().state = caller.promise().state;
        frame.promise().awaiter = caller;
        return frame;
    }
    T await_resume() { return frame.promise().take(); }

private:
    friend class routine_handle;
    explicit task(std::coroutine_handle<promise_type> frame) : frame(frame) {}
    std::coroutine_handle<promise_type> frame;
};

using routine = task<void>;

// Refers to a started routine without owning it.
class routine_handle {
public:
    routine_handle() = default;

    bool running() const { return state && state->root && !state->stopped; }
    // A routine that stops itself goes on to its next wait, and ends there.
    void stop() const;

private:
    friend class routine_slot;
    friend class routine_owner;
    explicit routine_handle(routine body);
    void run() const;

    std::shared_ptr<detail::routine_state> state;
};

// Holds at most one running routine, and stops it when it goes.
class routine_slot {
public:
    routine_slot() = default;
    routine_slot(routine_slot&&) = default;
    ~routine_slot() { stop(); }

    void restart(routine body);
    void stop() { current.stop(); }
    bool running() const { return current.running(); }

private:
    routine_handle current;
};

// A result that arrives later through a callback, such as a web reply:
//
//     pending<http_reply> reply;
//     http.send(request, reply.callback());
//     auto answer = co_await reply;
//
// When the routine has been stopped by then, the callback does nothing.
template <class T>
class pending {
public:
    std::function<void(T)> callback() const {
        return [shared = shared](T result) {
            shared->value = std::move(result);
            if (auto waiting = std::exchange(shared->waiting, nullptr))
                waiting->resume();
        };
    }

    bool await_ready() const { return shared->value.has_value(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> at) {
        shared->waiting = detail::park(at);
    }
    T await_resume() { return std::move(*shared->value); }

private:
    struct mailbox {
        std::optional<T> value;
        std::shared_ptr<detail::routine_state> waiting;
    };
    std::shared_ptr<mailbox> shared = std::make_shared<mailbox>();
};

} // namespace vx
