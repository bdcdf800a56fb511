// How a match ends for the local player, and the winner test that compares the two teams.
#pragma once

#include <optional>
#include <string>

namespace vx {

class safeCalculator;
struct match_state;

enum class result_code {
    victory, // also a draw
    defeat,
    left_match,
    lost_connection,
    no_first_building,
    cancelled,
    never_started,
};

struct verdict {
    result_code code = result_code::victory;
    std::string reason; // shown to the player; may be empty
};

// By oil or zone points, and by health where those are level. A used-up health level decides first.
verdict judge(const match_state& match, const safeCalculator& settings);

// The team that the game server is told has won; nothing when this result does not settle that.
std::optional<std::string> winner_to_report(const match_state& match, result_code code);

} // namespace vx
