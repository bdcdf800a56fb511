// Keeps the match's timers and ends it: by the clock, by the scores, or when a side has no buildings left.
#pragma once

#include "engine/event.h"
#include "engine/scene.h"
#include "match/verdict.h"

namespace vx {

class pl_controller;

class referee final : public component {
public:
    // The game server's clock: `elapsed` gives the seconds played by its last answer, or nothing while it has
    // not answered; `ask` asks it again.
    struct server_clock {
        std::function<std::optional<double>()> elapsed;
        std::function<void()> ask;
    };

    explicit referee(pl_controller& myplctrl) : myplctrl(myplctrl) {}

    // Starts the timers. An online match passes the server's clock; `by_mode` starts what the match's mode
    // needs, once the own first-building countdown runs.
    void set_time(std::optional<server_clock> online = {}, const std::function<void()>& by_mode = {});
    void chk_winner();
    // Whether the local player's team still has a building.
    bool chk_ibuilding() const;
    // Ends the match, unless it has ended. The timers run on until the end has quietened the battlefield.
    void end_match(const verdict& result);
    // The first-building countdowns and the match clock.
    void stop_all_timer();
    void calculator_timer(int remaining);

    int nm_sec_remain = 0;
    // The seconds left for a first building, or nothing once that countdown is over.
    event<std::optional<int>> on_first_build_time;
    event<const std::string&> on_clock;
    // The timers have been set going: the screen shows the mode's hint.
    event<> on_set_time;
    event<const verdict&> on_end;

private:
    void awake() override;
    routine timer_first_build();
    routine timer_enemy_first_build();
    routine timer_round_offline();
    routine timer_round_online(server_clock clock);
    routine chk_remain_enemy();
    bool enemy_has_built() const;

    pl_controller& myplctrl;
};

// "29:59", "1:05", and "07" within the last minute.
std::string clock_text(int remaining);

} // namespace vx
