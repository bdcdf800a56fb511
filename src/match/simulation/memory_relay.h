// Joins the worlds of a simulated match as the game server would: every command reaches every world, its
// sender's too, in order and after a delay.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "core/command_sink.h"
#include "engine/math.h"

namespace vx {

class pl_controller;
class world;

class memory_relay {
public:
    // A poor network loses this share of what is sent unreliably (positions, totals, captures); during a cut
    // the server hears nothing, so those are lost and the numbered commands arrive once it ends.
    struct network {
        seconds latency = 0.06s;
        float loss = 0;
        seconds cut_begins = 0s, cut = 0s;
        // How much later than its sender's copy the others hear a message.
        seconds peer_lag = 0s;
        std::uint64_t seed = 1;
    };
    explicit memory_relay(const network& poor);

    std::unique_ptr<command_sink> join(world& device);
    // One physics step passes.
    void step();

private:
    class sink;
    struct letter {
        long due;
        std::function<void(pl_controller&)> deliver;
        // Only to this world, or to all but this one; or, with neither, to every world.
        const world* only = nullptr;
        const world* skip = nullptr;
    };
    void send(const world& from, long due, const std::function<void(pl_controller&)>& deliver);
    // Whether a letter sent now, unreliably or not, is on its way, and when it arrives.
    std::optional<long> due(bool reliable);

    long delay, lag, now = 0;
    long cut_from, cut_to;
    float loss;
    std::uint64_t dice;
    std::vector<world*> worlds;
    std::deque<letter> on_the_way;
};

} // namespace vx
