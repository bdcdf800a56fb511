// vantorix-lab settings: checks the catalogue and its models, and prints the default settings record.

#include <iostream>

#include <CLI/CLI.hpp>

#include "buildings/game_content.h"
#include "core/content/strct_all_obj.h"
#include "lab/commands.h"

namespace vx::lab {

void add_settings(CLI::App& lab) {
    lab.add_subcommand("settings", "Prints the default settings as one JSON object")->callback([] {
        const game_content content;
        content.plans.check_models();
        std::cout << strct_all_obj(content.items).to_json() << std::endl;
    });
}

} // namespace vx::lab
