// `forge`: two accounts of one cheat on a running game server, match after match. Both search until they
// meet, and once the match runs the first claims the win for its team: either its second account walks out at
// once, or it stays and says nothing, as an honest opponent whose game plays on would. Each match waits for a
// line on standard input, so that a script can start it on the web back end first, and ends with a line of
// JSON. With `--drop`, the second account's game goes silent as the claim is made, as that of a loser who
// closes the game at the end does, and plays no further match.

#include <poll.h>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "lab/commands.h"
#include "lab/load_client.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct options {
    std::uint16_t port = 0;
    std::string claimant, claimant_token, partner, partner_token;
    bool walk_out = true;
    bool drop = false;
};

// Services both while nothing is on standard input; false once it is closed.
bool await_line(load_client& a, load_client* b) {
    for (;;) {
        pollfd in{0, POLLIN, 0};
        if (poll(&in, 1, 10) > 0) {
            std::string line;
            return static_cast<bool>(std::getline(std::cin, line));
        }
        a.service();
        if (b)
            b->service();
    }
}

void forge(const options& chosen) {
    load_tally tally;
    load_client cheat("127.0.0.1", chosen.port, chosen.claimant, chosen.claimant_token, tally);
    load_client partner("127.0.0.1", chosen.port, chosen.partner, chosen.partner_token, tally);
    bool dropped = false;
    for (int match = 0; !dropped && await_line(cheat, &partner); ++match) {
        if (match > 0) {
            cheat.search_again();
            // The partner searches a moment later, so that it is seated second.
            for (const auto until = clock::now() + 100ms; clock::now() < until;)
                cheat.seek_match(), partner.service();
            partner.search_again();
        }
        const auto began = clock::now();
        while (!cheat.is_playing() || !partner.is_playing()) {
            if (clock::now() - began > 20s)
                throw std::runtime_error("the two accounts never met in a running match");
            cheat.seek_match();
            partner.seek_match();
            std::this_thread::sleep_for(5ms);
        }
        if (chosen.drop) {
            cheat.report_winner(cheat.team_tag());
            fmt::print("{{\"match\":{},\"team\":\"{}\"}}\n", match, cheat.team_tag());
            std::fflush(stdout);
            dropped = true;
            await_line(cheat, nullptr);
            break;
        }
        if (chosen.walk_out) {
            partner.leave_room();
            for (const auto until = clock::now() + 200ms; clock::now() < until;)
                cheat.service(), partner.service();
        }
        cheat.report_winner(cheat.team_tag());
        for (const auto until = clock::now() + 200ms; clock::now() < until;)
            cheat.service(), partner.service();
        fmt::print("{{\"match\":{},\"team\":\"{}\"}}\n", match, cheat.team_tag());
        std::fflush(stdout);
    }
}

} // namespace

void add_forge(CLI::App& lab) {
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand(
        "forge", "Claim wins with two accounts of one cheat on a running game server, a match for each line");
    command->add_option("--port", chosen->port, "The game server's port")->required();
    command->add_option("--claimant", chosen->claimant, "The account that claims the wins")->required();
    command->add_option("--claimant-token", chosen->claimant_token, "Its login token")->required();
    command->add_option("--partner", chosen->partner, "The second account")->required();
    command->add_option("--partner-token", chosen->partner_token, "Its login token")->required();
    command->add_flag("!--stay", chosen->walk_out, "The second account stays in the match and says nothing");
    command->add_flag("--drop", chosen->drop,
                      "The second account's game goes silent as the win is claimed, for one match");
    command->callback([chosen] { forge(*chosen); });
}

} // namespace vx::lab
