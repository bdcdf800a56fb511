// An empty world with a camera, drawn off-screen: for tools and tests that need pictures without the game.
#pragma once

#include "desktop/gl/snapshot.h"
#include "desktop/render/renderer.h"
#include "desktop/window.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/world.h"

namespace vx {

class stage {
public:
    stage();

    // Looks at a point as the battle camera would.
    void look_at(vec3 point, float height);
    // A level square of ground.
    object& add_ground(float width, color shade);
    // In frames of one step each.
    void run_for(seconds time);
    gl::snapshot picture(glm::ivec2 size);

    window screen{{64, 64}, true};
    graphics_options options;
    vx::world world;
    particle_system particles;
    vx::renderer renderer{world};
    camera& eye;
};

} // namespace vx
