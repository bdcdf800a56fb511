// Everything that the passes need to know about one picture of a world.
#pragma once

#include <array>

#include "engine/graphics/camera.h"
#include "engine/graphics/environment.h"

namespace vx {

struct render_figures;

class frustum {
public:
    explicit frustum(const mat4& to_clip);
    bool touches(vec3 center, float radius) const;

private:
    std::array<vec4, 6> planes;
};

struct scene_view {
    scene_view(const camera& lens, glm::ivec2 size, const environment& air, render_figures& figures);

    // The ray through a point of the picture, from -1 to 1 each way.
    ray ray_through(vec2 point) const;
    vec3 towards_eye(vec3 from) const {
        return flat_lens ? -eye.forward() : direction_of(eye.position - from);
    }

    const camera& lens;
    const environment& air;
    render_figures& figures;
    vx::world& world;
    glm::ivec2 size;
    pose eye;
    vec3 right, up;
    bool flat_lens;
    mat4 projection, to_clip;
    frustum volume;
    float time;

    const water_view* sea = nullptr;
    std::optional<mat4> to_shadow; // to the sun's clip space, when there are shadows
    int shadow_size = 1;
};

} // namespace vx
