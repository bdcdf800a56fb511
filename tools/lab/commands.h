// The lab's commands. Each runs the real game code, and prints its result as one line of JSON, last on
// standard output. A command fails by throwing.
#pragma once

namespace CLI {
class App;
}

namespace vx::lab {

// Each adds one subcommand, with its options and its callback.
void add_draw_load(CLI::App& lab);
void add_cards(CLI::App& lab);
void add_stress(CLI::App& lab);
void add_drive(CLI::App& lab);
void add_duel(CLI::App& lab);
void add_effect_sheets(CLI::App& lab);
void add_showcase(CLI::App& lab);
void add_flush_time(CLI::App& lab);
void add_gallery(CLI::App& lab);
void add_sound_check(CLI::App& lab);
void add_settings(CLI::App& lab);
void add_load(CLI::App& lab);
void add_map_sheets(CLI::App& lab);
void add_match(CLI::App& lab);
void add_start_time(CLI::App& lab);
void add_monkey(CLI::App& lab);
void add_app_matches(CLI::App& lab);
void add_join(CLI::App& lab);
void add_hold(CLI::App& lab);
void add_forge(CLI::App& lab);
void add_chat_flood(CLI::App& lab);
void add_forged_events(CLI::App& lab);

} // namespace vx::lab
