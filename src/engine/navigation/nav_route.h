// The way of one agent to its destination: planned on the mesh, shortened as corners come into sight, and
// planned again when something gets in the way. Points are (x, z).
#pragma once

#include <vector>

#include "engine/math.h"

namespace vx {

class nav_mesh;

class nav_route {
public:
    // The way is a straight line until `follow` has planned it.
    void aim_at(vec2 destination);
    // Brings the way up to date for an agent that is now at `from`.
    void follow(nav_mesh& mesh, vec2 from);

    bool planned() const { return mesh_version >= 0; }
    bool planned_on(const nav_mesh& mesh) const;
    bool on_last_leg() const { return corners.size() == 1; }
    vec2 next_corner() const { return corners.back(); }
    // The reachable point nearest to the destination.
    vec2 end() const { return corners.front(); }
    float length_from(vec2 from) const;

private:
    void plan(nav_mesh& mesh, vec2 from);
    bool still_leads_there(nav_mesh& mesh, vec2 from);

    vec2 goal{};
    // The last first; never empty.
    std::vector<vec2> corners{vec2(0)};
    int mesh_version = -1, calls_to_review = 0;
};

} // namespace vx
