/*
 * Issues the instanced draw calls for models: depth alone for shadows, then colour for ground,
 * solids and ghosts. Each pass picks a program and a run of groups, and draw walks the batches
 * that were gathered for the same view. The target, the depth test and the blending are left to
 * the caller.
 */
#include "desktop/render/model_pass.h"

#include <GLES3/gl3.h>

#include "desktop/render/lighting.h"
#include "desktop/render/model_shaders.h"
#include "desktop/render/renderer.h"

namespace vx {
namespace {

// The variant goes ahead of both stages, because they must agree on what finish.x means.
gl::program surface_program(const std::string& variant, int shadow_taps) {
    return {variant + model_shaders::instance + model_shaders::surface_vertex,
            variant + lighting_code(shadow_taps) + model_shaders::surface_fragment};
}

} // namespace

model_pass::model_pass(int shadow_taps)
    : depth(std::string(model_shaders::instance) + model_shaders::depth_vertex, "void main() {}"),
      ground(surface_program("#define GROUND\n", shadow_taps)), surface(surface_program("", shadow_taps)) {}

// Only for a view that has a to_shadow.
void model_pass::draw_shadows(const scene_view& view) {
    depth.use();
    depth.set("to_clip", *view.to_shadow);
    // Pushes the stored depth away from the sun, more so on slopes, to help keep surfaces from
    // shading themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2);
    draw(depth, view, meshes::all, model_batches::seen_and_casting, model_batches::casting);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void model_pass::draw_ground(const scene_view& view) {
    use(ground, view);
    draw(ground, view, meshes::ground, model_batches::seen, model_batches::seen_and_casting);
}

void model_pass::draw_solids(const scene_view& view) {
    use(surface, view);
    draw(surface, view, meshes::others, model_batches::seen, model_batches::seen_and_casting);
}

// Depth goes first, so that a ghost shows its outside alone.
void model_pass::draw_ghosts(const scene_view& view) {
    use(surface, view);
    // This round fills in depth alone. The second repeats the same positions, so the depth test
    // has to let equal depths through.
    glColorMask(false, false, false, false);
    draw(surface, view, meshes::all, model_batches::ghost, model_batches::ghost);
    glColorMask(true, true, true, true);
    draw(surface, view, meshes::all, model_batches::ghost, model_batches::ghost);
}

void model_pass::use(const gl::program& shader, const scene_view& view) const {
    use_with_lighting(shader, view);
    // Without a sea the level lies so deep that no model counts as sunk, and the old sea colours
    // do not show.
    shader.set("sea_level", view.sea ? view.sea->position().y : -1e6f);
    if (view.sea) {
        shader.set("sea_deep", vec3(view.sea->deep));
        shader.set("sea_shallow", vec3(view.sea->shallow));
    }
}

void model_pass::draw(const gl::program& shader, const scene_view& view, meshes which,
                      model_batches::group first, model_batches::group last) const {
    batches.bind(texture_unit::own);
    glEnable(GL_CULL_FACE);
    for (const auto* each : batches.in_use()) {
        // Neighbouring groups are one run, so its two ends give the count: from 100 to 142 with a
        // stride of 7 makes 6 instances.
        const int count = (each->starts[last + 1] - each->starts[first]) / each->stride;
        if (count == 0 || (which != meshes::all && each->is_ground != (which == meshes::ground)))
            continue;
        // The shader adds gl_InstanceID * stride to this to find its texels.
        shader.set("first", each->starts[first]);
        shader.set("stride", each->stride);
        // Larger things wear a larger pattern.
        shader.set("pattern_scale", 0.17f / std::sqrt(each->radius + 0.5f));
        each->mesh.bind();
        glDrawElementsInstanced(GL_TRIANGLES, each->index_count, GL_UNSIGNED_INT, nullptr, count);
        ++view.figures.draw_calls;
        view.figures.triangles += each->index_count / 3 * count;
    }
    glDisable(GL_CULL_FACE);
}

} // namespace vx
