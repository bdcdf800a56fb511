// A little world with one model, lit and framed for its portrait.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/world.h"

namespace vx {

class model_studio {
public:
    // `shape` is the picture's width over its height.
    model_studio(const model_ptr& shown, const skin& worn, color trim, float shape);

    const camera& eye() const { return *lens; }

private:
    world stage;
    camera* lens;
};

} // namespace vx
