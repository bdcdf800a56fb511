// Collects the interface's triangles, in pixels from the top left, and draws them in few calls.
#pragma once

#include <vector>

#include "desktop/gl/buffer.h"
#include "desktop/gl/program.h"
#include "engine/ui/rect.h"

namespace vx {

// A rounded box, which is also the mask of whatever texture it carries.
struct quad {
    enum class source { color, atlas, picture };

    vec2 center{}, half_size{};
    vec2 x_axis{1, 0};
    color top{}, bottom{}, border_color{};
    float radius = 0, border = 0, blur = 0, sweep = 1;
    source from = source::color;
    ui::rect uv;
};

class quad_batch {
public:
    quad_batch();

    void begin(glm::ivec2 screen_size, unsigned atlas_texture);
    void clip(const ui::rect& to);
    // For the quads whose source is a picture; it has premultiplied alpha.
    void use_picture(unsigned texture);
    void add(const quad& shape);
    void add_polygon(std::vector<vec2> corners, color fill);
    void flush();

private:
    struct point {
        vec4 place;  // position, then texture coordinates
        vec4 extent; // from the centre, then the half size
        vec4 form;   // radius, border, blur, sweep
        vec4 fill, border;
        float source;
    };

    gl::program shader;
    gl::vertex_buffer buffer;
    std::vector<point> points;
    glm::ivec2 screen{};
    ui::rect scissors;
    unsigned atlas = 0, picture = 0;
};

} // namespace vx
