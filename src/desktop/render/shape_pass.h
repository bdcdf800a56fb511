// Draws the flat shapes of a world: decals, rings, lines and bars. It also places the labels.
#pragma once

#include "desktop/render/quad_list.h"
#include "desktop/render/renderer.h"

namespace vx {

class shape_pass {
public:
    shape_pass();

    void draw_marks(const scene_view& view);
    void draw_bars(const scene_view& view);
    static std::vector<screen_label> place_labels(const scene_view& view);

private:
    quad_list marks, bars;
};

} // namespace vx
