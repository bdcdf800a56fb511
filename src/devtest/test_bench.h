// The ground that a developer scene stands on: a map, the local player's seat on it, a computer opponent
// when the probes need one, and a camera over the local player's flag.
#pragma once

#include <optional>

#include "core/match_state.h"
#include "core/player/local_relay.h"

namespace vx {

class pl_controller;
class world;

struct bench_options {
    std::string my_faction = "ir", other_faction = "us";
    // The opponent is a computer player of this difficulty; without one it only has a seat.
    std::optional<int> computer_difficulty;
};

class test_bench {
public:
    test_bench(world& in, const bench_options& setup);

    world& in;
    match_state match;
    local_relay relay;
    pl_controller* player = nullptr;

    vec3 my_flag() const;
    vec3 enemy_flag() const;
};

} // namespace vx
