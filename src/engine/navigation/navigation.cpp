/*
 * Keeps a mesh and a crowd for each area and answers path questions by looking up nearest points,
 * without a search. Each update begins a step on both meshes and ages both crowds; at every fifth
 * one the crowds are emptied and filled again from the agents in the world. Obstacles cover their
 * box in both meshes when they start, and uncover it when they go.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr int steps_between_censuses = 5;
// A start may lie inside the largest building; a goal must lie on the mesh.
constexpr float start_reach = 24, goal_reach = 0.25f;

} // namespace

struct navigation::meshes {
    explicit meshes(const nav_surfaces& surfaces) : ground(surfaces.ground, 2), sea(surfaces.sea, 4) {}

    nav_mesh ground, sea;
    // The crowds are built on the grids of the meshes, so the meshes must be declared before them.
    nav_crowd vehicles{ground.grid(), 4}, ships{sea.grid(), 12};
    int steps = 0;
};

navigation::navigation(const nav_surfaces& surfaces) : inner(std::make_unique<meshes>(surfaces)) {}
// Defined here because the unique_ptr needs the complete `meshes` to delete it.
navigation::~navigation() = default;

nav_mesh& navigation::mesh_of(nav_area area) {
    return area == nav_area::ground ? inner->ground : inner->sea;
}

nav_crowd& navigation::crowd_of(nav_area area) {
    return area == nav_area::ground ? inner->vehicles : inner->ships;
}

path_status navigation::check_path(vec3 from, vec3 to, nav_area area) {
    nav_mesh& mesh = mesh_of(area);
    const auto start = mesh.nearest(xz(from), start_reach);
    if (!start)
        return path_status::none;
    // Only the start's region is looked at, so a goal on a separate part of the mesh gives a
    // partial path even when it lies on a polygon.
    return mesh.nearest(xz(to), goal_reach, start->region) ? path_status::complete : path_status::partial;
}

std::optional<vec3> navigation::nearest_point(vec3 to, float max_distance, nav_area area) {
    if (const auto found = mesh_of(area).nearest(xz(to), max_distance))
        return on_ground(found->point);
    return {};
}

void navigation::fixed_update() {
    for (const auto area : {nav_area::ground, nav_area::sea}) {
        mesh_of(area).begin_step();
        crowd_of(area).grow_older(step_time);
    }
    // The count is tested before it goes up, so the first call takes a census, then the sixth. An
    // agent that is disabled in between stays in its crowd until the next one.
    if (inner->steps++ % steps_between_censuses != 0)
        return;

    inner->vehicles.clear();
    inner->ships.clear();
    world().each<nav_agent>([&](const nav_agent& agent) {
        if (agent.enabled && agent.self().active())
            crowd_of(agent.area)
                .add({xz(agent.position()), agent.heading * agent.pace, agent.radius, agent.number,
                      agent.avoidance_priority, !agent.travelling || agent.stopped,
                      agent.travelling ? xz(agent.position()) : agent.route.end()});
    });
    inner->vehicles.close();
    inner->ships.close();
}

void nav_obstacle::start() {
    cut_from = world().find<navigation>();
    if (!cut_from)
        return;
    const pose at = self().world_pose();
    // The box is kept so that on_destroy takes away exactly what was added here, even if the
    // object has moved since.
    in_world = {at.point(shape.center * self().scale()), shape.half_size * self().scale(),
                at.rotation * shape.rotation};
    for (const auto area : {nav_area::ground, nav_area::sea})
        cut_from->mesh_of(area).cover(in_world, 1);
}

// Also called by moved(), before start() overwrites `in_world` with the new place.
void nav_obstacle::on_destroy() {
    if (cut_from && !cut_from->self().doomed())
        for (const auto area : {nav_area::ground, nav_area::sea})
            cut_from->mesh_of(area).cover(in_world, -1);
}

} // namespace vx
