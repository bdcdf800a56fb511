// What the tests of the rules share: the game's content, loaded once, and a match to try things in.
#pragma once

#include <gmock/gmock.h>

#include "core/objects/health.h"
#include "engine/log.h"
#include "match/simulation/simulated_match.h"

namespace vx {

inline game_content& test_content() {
    static game_content loaded;
    return loaded;
}

// By default `ir` against `us`, on two joined devices.
struct test_battle : simulated_match {
    explicit test_battle(const options& setup) : simulated_match(test_content(), setup) {}
    explicit test_battle(std::string first = "ir", std::string second = "us")
        : test_battle(options{.seats = {{std::move(first)}, {std::move(second)}}}) {}

    // A component of one device's copy of an object.
    template <class T>
    T& get(const std::string& id, std::size_t on_device = 0) {
        auto* found = (*this)[on_device].find(id);
        if (!found || !found->get<T>())
            throw std::runtime_error(id + " is gone, or has no such component");
        return *found->get<T>();
    }

    // A spot near a player's flag.
    pose near_flag(int slot, float x = 0, float z = 0) const { return {flag(slot) + vec3(x, 0, z)}; }
};

// The warnings that one device's log gets from now on.
struct logged_warnings : trackable {
    explicit logged_warnings(world& of) {
        stream.on_line.subscribe(*this, [this](log_level level, std::string_view line) {
            if (level == log_level::warning)
                lines.emplace_back(line);
        });
        of.provide(stream);
    }
    log_stream stream;
    std::vector<std::string> lines;
};

} // namespace vx
