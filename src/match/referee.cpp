/*
 * Runs the match's countdowns as routines and turns whatever ends the match into one verdict.
 * set_time starts the timers; the decided scores and lost buildings come in through the
 * subscriptions made in awake. All these paths lead to end_match, where `game_end` lets the first
 * verdict through and drops later ones.
 */
#include "match/referee.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"

namespace vx {

std::string clock_text(int remaining) {
    return remaining < 60 ? fmt::format("{:02}", remaining)
                          : fmt::format("{}:{:02}", remaining / 60, remaining % 60);
}

void referee::awake() {
    myplctrl.scores.on_decided.subscribe(*this, [this] { chk_winner(); });
    myplctrl.on_building_gone.subscribe(*this, [this] {
        if (!myplctrl.match.its_replay)
            run(chk_remain_enemy());
    });
}

void referee::set_time(std::optional<server_clock> online, const std::function<void()>& by_mode) {
    on_set_time();
    const match_state& match = myplctrl.match;
    // An observer places no building, so this countdown would end the match for them.
    if (match.mynetid != observer)
        run(timer_first_build());
    if (by_mode)
        by_mode();
    if (online)
        online->ask();
    if (!match.offline_mode)
        run(timer_enemy_first_build());
    // A match of linked copies on one machine keeps the device's time.
    if (online)
        run(timer_round_online(std::move(*online)));
    else if (match.selectedmode != gamemode::custome || match.game_without_time)
        run(timer_round_offline());
}

// Counts whole seconds down and stops early once `first_builded` is set. Running out without a
// building ends the match.
routine referee::timer_first_build() {
    const match_state& match = myplctrl.match;
    for (int left = int(myplctrl.settings.GetFloat("sv_time_to_build", 0)); left > 0 && !match.first_builded;
         --left) {
        on_first_build_time(left);
        co_await wait(1s);
    }
    // Sent on both outcomes, so that the screen drops the countdown.
    on_first_build_time(std::nullopt);
    if (!match.first_builded)
        end_match({result_code::no_first_building});
}

routine referee::timer_enemy_first_build() {
    // Truncated as the own countdown's int() does, so both sides get the same number of whole
    // seconds.
    co_await wait(seconds(std::trunc(myplctrl.settings.GetFloat("sv_time_to_build", 0))));
    if (!myplctrl.match.enemy_first_build)
        end_match({result_code::victory, " حریف در مهلت تعیین شده ساختمان نساخت"});
}

routine referee::timer_round_offline() {
    const double start_time = real_time();
    for (;;) {
        // Read anew each second, so a length that changes during the match takes effect.
        const int length = int(myplctrl.settings.GetFloat("sv_time_game", 0));
        // Measured from the start and not counted in steps, so waits that run a little long do not
        // add up.
        const double elapsed = real_time() - start_time;
        if (elapsed >= length)
            co_return chk_winner();
        // With a length of 1800 and 12.6 seconds played, 1800 - 13 = 1787 is shown as "29:47".
        calculator_timer(length - int(std::nearbyint(elapsed)));
        co_await wait(1s);
    }
}

// The clock follows the game server's time. It shows nothing until the server has answered: a time of its
// own would be no time of the match.
routine referee::timer_round_online(server_clock clock) {
    clock.ask();
    co_await wait(1s);
    for (;;) {
        const int length = int(myplctrl.settings.GetFloat("sv_time_game", 0));
        const auto elapsed = clock.elapsed();
        // If the match has already ended, this just leaves the loop: end_match ignores the second
        // verdict.
        if ((elapsed && *elapsed >= length) || myplctrl.match.game_end)
            co_return chk_winner();
        // The answer comes later, so the value shown below rests on an earlier request.
        clock.ask();
        if (elapsed)
            calculator_timer(length - int(std::nearbyint(*elapsed)));
        co_await wait(1s);
    }
}

void referee::calculator_timer(int remaining) {
    nm_sec_remain = remaining;
    on_clock(clock_text(remaining));
}

// Looks at the buildings as they stand five seconds after the loss, not at the moment of it.
// Several of these may wait at once when buildings fall together; end_match takes one result.
routine referee::chk_remain_enemy() {
    co_await wait(5s);
    const int team = team_index(myplctrl.match.team_tag);
    if (myplctrl.all_objs.team_has_building(1 - team)) {
        if (!myplctrl.all_objs.team_has_building(team))
            end_match({result_code::defeat, "تمام ساختمان های شما نابود شده اند"});
    } else if (enemy_has_built()) {
        end_match({result_code::victory, "تمام ساختمان های حریف نابود شده اند"});
    }
}

// Whether an opponent has placed a building yet: until then a team without buildings has lost none.
bool referee::enemy_has_built() const {
    return std::ranges::any_of(myplctrl.match.room.players, [&](const player_model& each) {
        return each.teamtag != myplctrl.match.team_tag && each.building_created > 0;
    });
}

bool referee::chk_ibuilding() const {
    return myplctrl.all_objs.team_has_building(team_index(myplctrl.match.team_tag));
}

void referee::chk_winner() {
    end_match(judge(myplctrl.match, myplctrl.settings));
}

// The flag is set before `on_end` is raised, so a handler that leads back here returns at once.
void referee::end_match(const verdict& result) {
    if (std::exchange(myplctrl.match.game_end, true))
        return;
    on_end(result);
}

void referee::stop_all_timer() {
    stop_routines();
}

} // namespace vx
