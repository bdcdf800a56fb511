// Assembles a model from solids. The public fields say where the next solid goes and how it is painted:
// copy the `pen`, change it, draw, and put it back. Solids may be given in either winding, and the frame
// may mirror them.
#pragma once

#include <span>

#include "engine/graphics/model.h"

namespace vx {

struct brush {
    color tint = rgb(0xffffff);
    vx::paint paint = paint::fixed;
};

// How the top of an upright solid differs from its base.
struct taper {
    vec2 scale{1};   // along x and z
    float lean = 0;  // towards +z
    float bevel = 0; // of the top edge
};

class mesh_builder {
public:
    using ring = std::vector<vec3>;

    struct pen_state {
        mat4 frame{1};
        vx::brush brush;
        int part = 0;
        bool solid = true;    // counts towards the model's bounds
        bool faceted = false; // keeps even shallow edges sharp

        // Moves the frame, in its own space.
        void move(const pose& to, vec3 scale = vec3(1)) { frame *= to_matrix(to, scale); }
    };
    pen_state pen;

    // These stand on the frame's origin. A box's bevel also cuts its upright edges.
    void box(vec3 size, const taper& top = {});
    // The outline is x and z, and need not be convex.
    void prism(std::span<const vec2> outline, float height, const taper& top = {});
    // The profile is radius and y.
    void lathe(std::span<const vec2> profile, int sides);
    void cylinder(float radius, float height, int sides, float top_radius);

    // Centred on the frame's origin.
    void ball(vec3 radii, int sides);
    // The outline is z and y, and is drawn out along x. Its highest point has `top_scale` of the width.
    void extrusion(std::span<const vec2> outline, float width, float top_scale = 1);
    void rod(vec3 from, vec3 to, float radius, int sides = 4);
    // A closed skin over rings that have the same number of points.
    void loft(std::vector<ring> rings);

    // A child of the pen's part that turns about the frame's origin. Gives its index.
    int add_part(std::string name);
    // At the frame's origin, facing its +z.
    void add_anchor(std::string name);
    void add_track(std::string_view animation, float length, bool loops, model_animation::track track);

    const vx::model& so_far() const { return made; }
    vx::model finish(std::string id);

private:
    void add_cap(const ring& points, bool reversed, vec2 heights);
    void add_vertex(vec3 position, vec3 normal, vec2 heights);

    vx::model made;
    vec3 low{1e9f}, high{-1e9f};
};

} // namespace vx
