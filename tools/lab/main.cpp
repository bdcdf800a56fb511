// vantorix-lab: drives and measures the real game.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "lab/commands.h"

int main(int argc, char** argv) {
    CLI::App lab("Drives and measures Vantorix", "vantorix-lab");
    // Exactly one subcommand must be named. The calls below register them.
    lab.require_subcommand(1);
    vx::lab::add_draw_load(lab);
    vx::lab::add_cards(lab);
    vx::lab::add_stress(lab);
    vx::lab::add_drive(lab);
    vx::lab::add_duel(lab);
    vx::lab::add_effect_sheets(lab);
    vx::lab::add_showcase(lab);
    vx::lab::add_flush_time(lab);
    vx::lab::add_gallery(lab);
    vx::lab::add_sound_check(lab);
    vx::lab::add_settings(lab);
    vx::lab::add_load(lab);
    vx::lab::add_map_sheets(lab);
    vx::lab::add_match(lab);
    vx::lab::add_start_time(lab);
    vx::lab::add_monkey(lab);
    vx::lab::add_app_matches(lab);
    vx::lab::add_join(lab);
    vx::lab::add_hold(lab);
    vx::lab::add_forge(lab);
    vx::lab::add_chat_flood(lab);
    vx::lab::add_forged_events(lab);

    try {
        // The chosen subcommand's callback runs inside parse(), so what it throws arrives in the
        // handlers below.
        lab.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Must be caught before std::exception, its base. A request for help comes this way too,
        // and exit() prints the text and gives the matching code.
        return lab.exit(error);
    } catch (const std::exception& error) {
        const nlohmann::json result{{"error", error.what()}};
        // Invalid UTF-8 in the message is replaced, as dump() would otherwise throw here.
        std::cout << result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return 1;
    }
}
