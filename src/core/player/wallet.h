// One player's money for the length of a match: the local player's, or a computer player's.
#pragma once

#include <deque>

#include "engine/event.h"

namespace vx {

class wallet {
public:
    int get_safe_money() const { return money; }
    bool chk_have_money_safe(float amount) const { return amount <= float(money); }
    void add_safe_money(int amount) { set(std::int64_t(money) + amount); }
    // Has no lower bound: test first.
    void reduce_money_safe(int amount) { set(std::int64_t(money) - amount); }
    void set_safe_money_zero() { set(0); }

    // A command is paid when its relayed copy arrives. Until then its cost is held, so that the player
    // cannot send more than it can pay for. `now` is the game time.
    void hold(int cost, double now);
    void release(int cost);
    int spendable(double now);

    event<> on_changed;

private:
    struct held_cost {
        int cost;
        double since;
    };
    void set(std::int64_t to);

    int money = 0;
    std::deque<held_cost> in_flight;
};

} // namespace vx
