// Flat things drawn in the world: lines, rings, ground marks, bars and text. Each is plain data that the
// renderer reads, and is drawn while its object is active and it is enabled.
#pragma once

#include "engine/graphics/model_view.h"

namespace vx {

struct shape_view : component {
    color tint = rgb(0xffffff);
    view_mask cameras = seen_by::main;
};

// A ribbon through points of the world, or of its object's own frame, facing the camera.
struct line_view final : shape_view {
    std::vector<vec3> points;
    float width = 0.2f;
    bool glows = false; // beams
    bool local = false;
};

// Draws an ellipse with its object's line, in the object's frame. Whoever makes one sets the radii before
// its first frame; the points go 380° round from 20°, so that the ring overlaps itself.
class DrawRadiusAroundTurret final : public component {
public:
    int segments = 50;
    float xRadius = 5, yRadius = 5, width = 0.1f;
    line_view* line = nullptr;

    void CreatePoints();

private:
    void start() override;
};

// A circle lying flat around its object.
struct ring_view final : shape_view {
    float radius = 1, width = 0.25f;
    float fill_alpha = 0;
};

// A mark on the ground under its object.
struct decal_view final : shape_view {
    enum class mark { scorch, disc, square, crosshair };
    mark picture = mark::scorch;
    vec2 size{2};
};

// A bar that faces the camera and shows through everything.
struct bar_view final : shape_view {
    vec3 offset{};
    vec2 size{3, 0.35f};
    float fill = 1;
};

// Text that faces the camera and shows through everything.
struct label_view final : shape_view {
    vec3 offset{};
    std::string text;
    float height = 1;
};

} // namespace vx
