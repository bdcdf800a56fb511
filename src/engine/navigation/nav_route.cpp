#include "engine/navigation/nav_route.h"

#include <algorithm>

#include "engine/navigation/nav_mesh.h"

namespace vx {
namespace {

constexpr float anywhere = 1e9f;
// The whole way is reviewed at every fifth call, and as far ahead as this.
constexpr int review_period = 5;
constexpr float review_distance = 40;
// Within the first distance of a corner an agent looks past it at every call; at the second it has passed.
constexpr float corner_near = 6, corner_reached = 0.7f;

// Whether a path could run straight between two points. Its ends may lie in the margin.
bool in_sight(const nav_mesh& mesh, vec2 from, vec2 to) {
    const float length = glm::distance(from, to);
    const vec2 end_part = (to - from) * std::min(0.5f, float(mesh.path_room) / 2 / std::max(length, 1e-3f));
    const auto& grid = mesh.grid();
    return grid.clear_line(from, from + end_part, mesh.driving_room) &&
           grid.clear_line(from + end_part, to - end_part, mesh.path_room - 1) &&
           grid.clear_line(to - end_part, to, mesh.driving_room);
}

} // namespace

void nav_route::aim_at(vec2 destination) {
    goal = destination;
    corners.assign(1, destination);
    mesh_version = -1;
}

bool nav_route::planned_on(const nav_mesh& mesh) const {
    return mesh_version == mesh.version();
}

void nav_route::follow(nav_mesh& mesh, vec2 from) {
    const bool review = --calls_to_review <= 0 || !planned();
    if (review) {
        calls_to_review = review_period;
        if (!planned() || !still_leads_there(mesh, from))
            plan(mesh, from);
    }
    while (!on_last_leg()) {
        const float left = glm::distance(from, next_corner());
        const bool worth_a_look = review || left < corner_near;
        if (left > corner_reached && !(worth_a_look && in_sight(mesh, from, corners[corners.size() - 2])))
            break;
        corners.pop_back();
    }
}

bool nav_route::still_leads_there(nav_mesh& mesh, vec2 from) {
    if (!planned_on(mesh)) {
        // Unless the goal itself was and is within reach, the end of the way may have moved.
        const auto start = mesh.nearest(from, anywhere);
        if (end() != goal || !start || !mesh.nearest(goal, 0, start->region))
            return false;
        mesh_version = mesh.version();
    }
    // A margin that it is about to graze is no reason to turn back: it will slide past.
    const vec2 leg = next_corner() - from;
    const auto ahead = [&](float distance) {
        return from + leg * (distance / std::max(glm::length(leg), distance));
    };
    const vec2 past_the_graze = ahead(float(mesh.path_room));
    return mesh.grid().clear_line(from, past_the_graze, 1) &&
           mesh.grid().clear_line(past_the_graze, ahead(review_distance), mesh.driving_room);
}

void nav_route::plan(nav_mesh& mesh, vec2 from) {
    mesh_version = -1;
    const auto start = mesh.nearest(from, anywhere);
    const auto finish = start ? mesh.nearest(goal, anywhere, start->region) : std::nullopt;
    if (!finish)
        corners.assign(1, from);
    else if (in_sight(mesh, start->point, finish->point))
        corners.assign(1, finish->point);
    else if (!mesh.find_corners(*start, *finish, corners))
        return;
    if (finish && start->point != from)
        corners.push_back(start->point);
    mesh_version = mesh.version();
}

float nav_route::length_from(vec2 from) const {
    float length = glm::distance(from, next_corner());
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

} // namespace vx
