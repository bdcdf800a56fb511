// A point of view. The main camera fills the screen; others draw into a widget.
#pragma once

#include "engine/graphics/model_view.h"

namespace vx {

class camera final : public component {
public:
    // The active main camera that was made last, or null.
    static camera* main(vx::world& in);

    bool is_main = true;
    view_mask sees = seen_by::main;
    float field_of_view = 55; // vertical
    // Above 0, the camera is orthographic and shows this many world units from top to bottom.
    float orthographic_height = 0;
    float near_plane = 0.5f, far_plane = 600;
    // When set, fills the picture in place of sky and haze; it may be transparent.
    std::optional<color> backdrop;
    // For a view in which nothing moves: a widget that shows it draws it once for each size.
    bool still = false;
    // The size of the picture in interface units, kept up to date by whatever shows it. Screen points
    // count from its top left.
    vec2 viewport{1280, 720};

    ray screen_ray(vec2 point) const;
    // z is the distance in front of the camera; it is negative behind.
    vec3 to_screen(vec3 point) const;
    mat4 view_matrix() const;
    mat4 projection_matrix() const;
};

} // namespace vx
