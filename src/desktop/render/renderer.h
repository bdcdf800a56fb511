// Draws a world: through its main camera to the screen, and into textures for widgets.
#pragma once

#include <memory>
#include <span>

#include "engine/graphics/model.h"

namespace vx {

class camera;
class world;

// A label_view, placed for whoever paints text over the picture.
struct screen_label {
    std::string text;
    vec2 center;  // as shares of the screen, from its top left
    float height; // as a share of the screen's height
    color tint;
};

// What the last frame cost.
struct render_figures {
    int draw_calls = 0, instances = 0, triangles = 0, particles = 0;
    float prepare_ms = 0; // culling and packing models and particles, without the driver's work
};

class renderer {
public:
    // The world provides the graphics_options.
    explicit renderer(world& shown);
    ~renderer();

    // Fills the target that is being drawn into.
    void draw(glm::ivec2 size);
    std::span<const screen_label> labels() const;
    const render_figures& figures() const;

    // Both give an OpenGL texture with premultiplied alpha and its first row at the bottom, good until the
    // next `draw`. They keep the bound target, but no other state.
    unsigned camera_picture(camera& eye, glm::ivec2 size);
    // A three-quarter view on a clear background, drawn once and then kept.
    unsigned model_picture(const model_ptr& shown, const skin& worn, color trim, glm::ivec2 size);

private:
    struct parts;
    std::unique_ptr<parts> own;
};

} // namespace vx
