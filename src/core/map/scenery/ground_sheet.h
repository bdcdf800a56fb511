// A mesh of open ground, put together from coloured triangles that all face the sky.
#pragma once

#include "engine/graphics/model_view.h"

namespace vx {

class ground_sheet {
public:
    // Flat things lie on one another in this order, a hair apart.
    static constexpr float patch_height = 0.006f, farm_height = 0.012f, verge_height = 0.018f,
                           road_height = 0.024f, rut_height = 0.03f;

    std::uint32_t add_point(vec3 position, color tint, vec3 normal = axis::up);
    // In either winding.
    void join(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // With a shade of its own, for a faceted look.
    void add_facet(vec3 a, vec3 b, vec3 c, color tint);
    void add_quad(vec3 a, vec3 b, vec3 c, vec3 d, color tint);
    // An upright sliver, seen from both sides and lit like the ground.
    void add_blade(vec3 left, vec3 right, vec3 tip, color root_tint, color tip_tint);

    // Hands the mesh to a new child of `parent`, unless it is empty.
    void show(object& parent, view_mask cameras, bool casts_shadow = false);

private:
    vx::mesh mesh;
};

inline color shaded(color tint, float brightness) {
    return {vec3(tint) * brightness, tint.a};
}

} // namespace vx
