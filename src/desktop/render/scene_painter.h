// Runs the passes that make one picture of a world, in their order, at one quality level.
#pragma once

#include "desktop/gl/target.h"
#include "desktop/render/model_pass.h"
#include "desktop/render/particle_pass.h"
#include "desktop/render/quality.h"
#include "desktop/render/shape_pass.h"
#include "desktop/render/sky_pass.h"
#include "desktop/render/water_pass.h"

namespace vx {

class scene_painter {
public:
    explicit scene_painter(quality_level level);

    // Everything but bars and labels. The target is left bound and resolved.
    void paint(scene_view& view, const gl::target& into);
    // Over the target that is being drawn into.
    void paint_bars(const scene_view& view);

private:
    quality_level level;
    gl::texture noise;
    gl::target shadow_map, small_shadow_map;
    model_pass models;
    water_pass water;
    sky_pass sky;
    shape_pass shapes;
    particle_pass particles;
};

} // namespace vx
