// Draws the sea over its bed: clear and foaming at the shore, dark where it is deep.
#pragma once

#include "desktop/gl/buffer.h"
#include "desktop/gl/program.h"
#include "desktop/gl/texture.h"
#include "desktop/render/scene_view.h"

namespace vx {

class water_pass {
public:
    explicit water_pass(int shadow_taps);
    void draw(const scene_view& view);

private:
    void load_depths(const water_view& sea);

    gl::program shader;
    gl::vertex_buffer corners;
    gl::texture depths;
    handle<const water_view> loaded;
};

} // namespace vx
