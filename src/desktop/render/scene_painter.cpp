/*
 * Draws one picture as a fixed run of passes over a shared scene_view: shadows first, then ground
 * and sky, the sea, solid models, and last the marks, ghosts and particles. The shadow matrix is
 * written into the view early on, and later passes read it. Blending, depth writes and the noise
 * and shadow textures are set here for the passes to draw with, so their order matters.
 */
#include "desktop/render/scene_painter.h"

#include <GLES3/gl3.h>

#include "desktop/render/lighting.h"
#include "desktop/render/noise.h"
#include "desktop/render/sun_frame.h"

namespace vx {
namespace {

// Enough for the few models of a viewer or a card.
constexpr int small_shadow_size = 768;

// All that is see-through has premultiplied alpha.
void blend(bool on) {
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

// A level without shadows still gets a shadow map of 1 by 1, so there is a texture to bind.
scene_painter::scene_painter(quality_level level)
    : level(level), noise(make_noise_texture()),
      shadow_map(glm::ivec2(std::max(level.shadow_size, 1)), gl::target::planes::depth),
      small_shadow_map(glm::ivec2(small_shadow_size), gl::target::planes::depth), models(level.shadow_taps),
      water(level.shadow_taps) {}

void scene_painter::paint(scene_view& view, const gl::target& into) {
    glFrontFace(GL_CW); // the world is left-handed
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The last paint ended with depth writes off, and glClear would then leave the depth as it
    // was.
    glDepthMask(true);
    blend(false);

    const gl::target& shadows = view.lens.sees == seen_by::viewer ? small_shadow_map : shadow_map;
    // Otherwise to_shadow stays as it came, empty by default, and the shadow pass below is
    // skipped.
    if (level.shadow_size > 0 && view.lens.sees != seen_by::minimap) {
        view.shadow_size = shadows.size().x;
        view.to_shadow = frame_for_sun(view, view.shadow_size);
    }
    models.prepare(view);
    particles.prepare(view);
    if (view.to_shadow) {
        shadows.bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        models.draw_shadows(view);
    }

    into.bind();
    const color clear = view.lens.backdrop.value_or(view.air.haze);
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    noise.bind(texture_unit::noise);
    shadows.picture().bind(texture_unit::shadow);
    models.draw_ground(view);
    sky.draw(view);

    // The sea leaves no depth, and models that dip into it tint themselves.
    blend(true);
    glDepthMask(false);
    water.draw(view);
    blend(false);
    glDepthMask(true);
    models.draw_solids(view);

    blend(true);
    glDepthMask(false);
    particles.draw_flat(view);
    shapes.draw_marks(view);
    // With depth writes on for the ghosts, airborne particles behind them fail the depth test.
    glDepthMask(true);
    models.draw_ghosts(view);
    glDepthMask(false);
    particles.draw_airborne(view);

    blend(false);
    glDisable(GL_DEPTH_TEST);
    into.resolve();
}

void scene_painter::paint_bars(const scene_view& view) {
    blend(true);
    shapes.draw_bars(view);
    blend(false);
}

} // namespace vx
