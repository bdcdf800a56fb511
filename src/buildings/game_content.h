// Everything that the game reads from data/ for its battles, loaded and checked. Read-only, so the worlds
// of one process can share it.
#pragma once

#include "core/art/model_library.h"
#include "core/objects/blueprint.h"

namespace vx {

struct game_content {
    // Throws content_error, naming the file and the entry. The catalogue comes from `catalogue_data`; the
    // models and card faces always from the game's own data.
    explicit game_content(const std::filesystem::path& catalogue_data = data_folder());

    void provide_to(world& to);

    const catalogue items;
    model_library models;
    const blueprints plans;
};

} // namespace vx
