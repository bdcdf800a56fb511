// The trees, bushes and rocks of one mood, each in a few variants that all instances share.
#pragma once

#include "core/map/map_mood.h"
#include "engine/graphics/model.h"

namespace vx {

struct prop_models {
    explicit prop_models(const map_mood& mood);

    std::vector<model_ptr> wood_trees, wild_trees, bushes, rocks;
};

} // namespace vx
