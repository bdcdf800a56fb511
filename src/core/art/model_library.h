// Every model of the game, by id. The recipes are in data/models/ (see docs/models.md); a model is built
// when it is first asked for. A service of the world, which several worlds and threads may share.
#pragma once

#include "engine/data/data_node.h"
#include "engine/graphics/model.h"

namespace vx {

class catalogue;

class model_library {
public:
    // With a catalogue, its entries' inline recipes are known too, and each model has exactly as many
    // muzzles and hardpoints as its entry has shots. The catalogue must outlive the library.
    explicit model_library(const catalogue* entries = nullptr,
                           const std::filesystem::path& data = data_folder());
    ~model_library();

    // Throws content_error when there is no such model, or its recipe is wrong.
    model_ptr get(std::string_view id) const;
    bool has(std::string_view id) const;
    // In alphabetical order.
    std::vector<std::string> ids() const;

private:
    struct shelves;
    std::unique_ptr<shelves> held;
};

} // namespace vx
