/*
 * Steps a small world and draws it into snapshots without a visible window. Callers add objects,
 * aim the camera, run time and then take a picture. The order of the members in the header
 * matters: the window makes the OpenGL context before the renderer is built, and the world comes
 * before what refers to it.
 */
#include "desktop/render/stage.h"

#include "desktop/gl/target.h"
#include "engine/data/data_node.h"

namespace vx {

stage::stage()
    : particles(world, effect_library(data_folder() / "effects")), eye(world.create("camera").add<camera>()) {
    world.provide(options);
    world.provide(particles);
    look_at({}, 20);
}

void stage::look_at(vec3 point, float height) {
    const quat rotation = euler(50, 0, 0);
    const vec3 forward = rotation * axis::forward;
    // Dividing by forward.y makes the eye's offset exactly `height` upwards, with the point still
    // on its sight line.
    eye.self().set_pose({point + forward * (height / forward.y), rotation});
}

object& stage::add_ground(float width, color shade) {
    auto ground = std::make_shared<model>();
    const glm::vec<4, std::uint8_t> bytes = shade * 255.f;
    for (const vec3 corner : {vec3(-1, 0, -1), vec3(-1, 0, 1), vec3(1, 0, -1), vec3(1, 0, 1)})
        ground->mesh.vertices.push_back(
            {corner * width / 2.f, axis::up, {bytes.r, bytes.g, bytes.b, 255}, paint::terrain});
    ground->mesh.indices = {0, 1, 2, 2, 1, 3};

    object& made = world.create("ground");
    made.add<model_view>(ground).casts_shadow = false;
    return made;
}

void stage::run_for(seconds time) {
    // Rounds to the nearest whole step, so less than half a step runs nothing.
    for (auto frames = std::lround(time.count() / step_time); frames > 0; --frames) {
        world.advance(step_time);
        particles.advance();
    }
}

gl::snapshot stage::picture(glm::ivec2 size) {
    // Another window may have made its own context current since the last picture.
    screen.make_current();
    const gl::target sheet(size);
    sheet.bind();
    renderer.draw(size);
    return gl::snapshot::take(size);
}

} // namespace vx
