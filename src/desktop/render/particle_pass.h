// Draws a world's particles and scorch marks.
#pragma once

#include "desktop/gl/texture.h"
#include "desktop/render/quad_list.h"

namespace vx {

struct particle;

class particle_pass {
public:
    particle_pass();

    // Comes first for each view.
    void prepare(const scene_view& view);
    // What lies flat, under rings and cursors.
    void draw_flat(const scene_view& view);
    void draw_airborne(const scene_view& view);

private:
    void add(const scene_view& view, const particle& one, float age, vec3 focus);
    void draw(const scene_view& view, quad_list& list);

    gl::texture atlas;
    quad_list lying, airborne;
    std::vector<quad> unsorted;
    std::vector<std::pair<float, int>> order;
};

} // namespace vx
