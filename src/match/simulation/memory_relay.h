// Joins the worlds of a simulated match as the game server would: every command reaches every world, its
// sender's too, in order and after a delay.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "core/command_sink.h"
#include "engine/math.h"

namespace vx {

class pl_controller;
class world;

class memory_relay {
public:
    explicit memory_relay(seconds latency);

    std::unique_ptr<command_sink> join(world& device);
    // One physics step passes.
    void step();

private:
    class sink;
    struct letter {
        long due;
        std::function<void(pl_controller&)> deliver;
    };

    long delay, now = 0;
    std::vector<world*> worlds;
    std::deque<letter> on_the_way;
};

} // namespace vx
