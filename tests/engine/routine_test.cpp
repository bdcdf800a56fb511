/*
 * Runs coroutines on a component in a small world and checks when they resume, by the numbers they
 * leave in a trace. A routine runs at once up to its first wait; after that it moves on only as
 * run_for() passes time or a reply arrives. Routines can be stopped through a handle, through a
 * slot or by destroying their object.
 */
#include <gmock/gmock.h>

#include "engine/deadline.h"
#include "engine/world.h"

namespace vx {
namespace {

using testing::ElementsAre;

struct runner final : component {
    std::vector<int> trace;
    routine_slot slot;

    // Never ends by itself; it must be stopped, replaced or lose its object.
    routine count(int from) {
        for (int next = from;; ++next) {
            trace.push_back(next);
            co_await wait(1s);
        }
    }
    task<int> answer_later() {
        co_await wait(2s);
        co_return 42;
    }
    routine ask() { trace.push_back(co_await answer_later()); }
    routine hand_over() {
        co_await wait(1s);
        // Replacing the slot's routine from inside it starts the new one at once, so 10 is traced
        // before -1. The old one runs on to its next wait and ends there, so -2 never appears.
        slot.restart(count(10));
        trace.push_back(-1);
        co_await wait(0s);
        trace.push_back(-2);
    }
    routine give_up() {
        trace.push_back(-3);
        // Stopping does not cut the code short: -4 is still traced, and only the wait after it
        // ends the routine.
        slot.stop();
        trace.push_back(-4);
        co_await wait(0s);
        trace.push_back(-5);
    }
    routine note(pending<int> reply) { trace.push_back(co_await reply); }
    routine note_after(scheduler::awaiter time, int mark) {
        co_await time;
        trace.push_back(mark);
    }
};

struct routines : testing::Test {
    world in;
    runner& it = in.create("runner").add<runner>();
};

TEST_F(routines, run_at_once_and_keep_exact_time) {
    it.run(it.count(0));
    EXPECT_THAT(it.trace, ElementsAre(0));
    // Counts fall at 0, 1, up to 599 seconds, which makes 600; the one at 600 needs the last 0.02.
    // Any drift over the many waits would show here.
    in.run_for(599.98s);
    EXPECT_EQ(it.trace.size(), 600u);
    in.run_for(0.02s);
    EXPECT_EQ(it.trace.size(), 601u);
}

TEST_F(routines, await_one_another_and_stop_as_a_whole) {
    it.run(it.ask());
    const auto stopped = it.run(it.ask());
    in.run_for(1s);
    // The second routine is inside answer_later() at this point, so the stop must reach the nested
    // task too; only one 42 arrives.
    stopped.stop();
    in.run_for(2s);
    EXPECT_THAT(it.trace, ElementsAre(42));
}

TEST_F(routines, may_replace_themselves_and_end_at_their_next_wait) {
    it.slot.restart(it.hand_over());
    in.run_for(2s);
    EXPECT_THAT(it.trace, ElementsAre(10, -1, 11));
}

TEST_F(routines, may_stop_themselves_and_end_at_their_next_wait) {
    it.slot.restart(it.give_up());
    EXPECT_FALSE(it.slot.running());
    in.run_for(1s);
    EXPECT_THAT(it.trace, ElementsAre(-3, -4));
}

TEST_F(routines, end_with_their_object_and_ignore_late_replies) {
    int ticks = 0;
    pending<int> reply;
    it.run(it.note(reply));
    it.invoke_repeating(1s, 1s, [&] { ++ticks; });
    in.run_for(2s);
    it.self().destroy();
    in.run_for(2s);
    // The reply comes after the waiting routine's object is gone and must do nothing.
    reply.callback()(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(routines, take_a_reply_whether_it_comes_early_or_late) {
    pending<int> early, late;
    early.callback()(1);
    it.run(it.note(early));
    it.run(it.note(late));
    late.callback()(2);
    EXPECT_THAT(it.trace, ElementsAre(1, 2));
}

TEST_F(routines, scale_game_time_but_not_real_time) {
    in.time_scale = 3;
    it.run(it.note_after(it.wait_real(2s), 2));
    it.run(it.note_after(it.wait(3s), 1));
    // At triple speed, 3 seconds of game time pass in 1 real second, so mark 1 comes first
    // although it was started second.
    in.run_for(1.02s);
    EXPECT_THAT(it.trace, ElementsAre(1));
    in.run_for(1s);
    EXPECT_THAT(it.trace, ElementsAre(1, 2));
}

TEST_F(routines, a_deadline_moves_both_ways_and_ends_once) {
    deadline limit;
    std::vector<double> ends;
    const auto set = [&](seconds time) { limit.set(it, time, [&] { ends.push_back(it.game_time()); }); };
    set(5s);
    // The second call at 3 seconds moves the end from 5 to 8.
    in.run_for(3s);
    set(5s);
    in.run_for(7s);
    set(5s);
    set(1s);
    // At 10 seconds the end is set to 15 and then pulled forward to 11. Running on to 20 shows
    // that nothing fires at 15.
    in.run_for(10s);
    EXPECT_THAT(ends, ElementsAre(testing::DoubleNear(8, 1e-6), testing::DoubleNear(11, 1e-6)));
}

} // namespace
} // namespace vx
