// Where units can go, and the agents that take them there. A scene has one `navigation` component.
#pragma once

#include "engine/scene.h"

namespace vx {

// "ground area" and "sea area".
enum class nav_area { ground, sea };
enum class path_status { complete, partial, none };

// The flat surfaces that can be crossed, as triangles (three points each), for each area.
struct nav_surfaces {
    std::vector<vec3> ground, sea;
};

class navigation final : public component {
public:
    explicit navigation(const nav_surfaces& surfaces);
    ~navigation() override;

    // Cheap, also when the goal cannot be reached.
    path_status check_path(vec3 from, vec3 to, nav_area area);
    std::optional<vec3> nearest_point(vec3 to, float max_distance, nav_area area);

private:
    friend class nav_agent;
    friend class nav_obstacle;
    struct meshes;

    void fixed_update() override;

    std::unique_ptr<meshes> inner;
};

// Cuts a box, given in its object's space, out of the meshes for as long as the object lives.
class nav_obstacle final : public component {
public:
    explicit nav_obstacle(const box& shape) : shape(shape) {}

private:
    void start() override;
    void on_destroy() override;

    box shape;
};

// Moves and turns its object towards a destination, around obstacles and other agents. While `enabled`
// is false it leaves the object alone; it takes up the object's position when enabled again.
class nav_agent final : public component {
public:
    explicit nav_agent(nav_area area) : area(area) {}

    const nav_area area;
    float speed = 4, acceleration = 8, angular_speed = 180;
    float radius = 1.4f, stopping_distance = 1;
    // Agents with lower numbers are given way to.
    int avoidance_priority = 50;
    // Brakes and stands, but keeps the destination.
    bool stopped = false;

    // An unreachable point is approached as far as the mesh allows.
    void set_destination(vec3 point);
    void reset_path();
    // Jumps to the nearest point of the mesh.
    void warp(vec3 point);

    vec3 destination() const;
    bool has_path() const;
    float remaining_distance() const;
    // Exactly zero when it stands.
    vec3 velocity() const;
    // The next corner of the path.
    vec3 steering_target() const;

private:
    friend class navigation;

    void start() override;
    void on_destroy() override;
};

} // namespace vx
