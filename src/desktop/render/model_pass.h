// Draws the model_views of a world.
#pragma once

#include "desktop/gl/program.h"
#include "desktop/render/model_batches.h"

namespace vx {

// The passes only read what prepare has gathered, so one call serves all the passes of a view.
class model_pass {
public:
    explicit model_pass(int shadow_taps);

    // Comes first for each view.
    void prepare(const scene_view& view) { batches.gather(view); }

    void draw_shadows(const scene_view& view);
    void draw_ground(const scene_view& view);
    void draw_solids(const scene_view& view);
    void draw_ghosts(const scene_view& view);

private:
    // Told apart by a batch's is_ground, since ground has its own variant of the shaders.
    enum class meshes { ground, others, all };

    void use(const gl::program& shader, const scene_view& view) const;
    void draw(const gl::program& shader, const scene_view& view, meshes which, model_batches::group first,
              model_batches::group last) const;

    model_batches batches;
    // depth writes no colour; the other two differ by the GROUND define.
    gl::program depth, ground, surface;
};

} // namespace vx
