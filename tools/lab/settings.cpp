// vantorix-lab settings: checks the catalogue by loading it, and prints the default settings record.

#include <iostream>

#include <CLI/CLI.hpp>

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"
#include "lab/commands.h"

namespace vx::lab {

void add_settings(CLI::App& lab) {
    lab.add_subcommand("settings", "Prints the default settings as one JSON object")->callback([] {
        const catalogue content;
        std::cout << strct_all_obj(content).to_json() << std::endl;
    });
}

} // namespace vx::lab
