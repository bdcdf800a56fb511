// One triangle over the whole target, for the sky and the post effects.
#pragma once

#include "desktop/gl/buffer.h"

namespace vx {

struct render_figures;

class screen_cover {
public:
    // It lies on the far plane, and gives the fragment shader `in vec2 uv`.
    static const char* const vertex_shader;

    screen_cover();
    void draw(render_figures& figures) const;

private:
    gl::vertex_buffer corners;
};

} // namespace vx
