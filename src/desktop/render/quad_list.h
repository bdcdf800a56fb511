// Flat quads in the world, collected and then drawn in one call.
#pragma once

#include "desktop/gl/buffer.h"
#include "desktop/gl/program.h"
#include "desktop/render/scene_view.h"

namespace vx {

struct quad {
    vec3 center;
    vec3 across, along; // from the middle to the edges
    color tint;
    vec4 details; // for the fragment shader
    // Slides the quad towards the eye without moving it in the picture, clear of what it would cut into.
    float pull = 0.15f;
};

class quad_list {
public:
    // The fragment shader gets `vec2 corner` (-1 to 1), and flat `vec4 tint` and `vec4 details`.
    explicit quad_list(std::string_view fragment);

    void add(const quad& one) { quads.push_back(one); }
    // Empties the list.
    void draw(const scene_view& view);

private:
    gl::program shader;
    gl::vertex_buffer buffer;
    std::vector<quad> quads;
};

} // namespace vx
