// Where units can go, and the agents that take them there. A scene has one `navigation` component.
#pragma once

#include "engine/navigation/nav_route.h"
#include "engine/scene.h"

namespace vx {

class nav_crowd;
class nav_mesh;

// "ground area" and "sea area".
enum class nav_area { ground, sea };
enum class path_status { complete, partial, none };

// The flat surfaces that can be crossed, as triangles (three points each), for each area. The meshes keep
// a vehicle's width from their edges and from obstacles: 2 on the ground and 4 at sea.
struct nav_surfaces {
    std::vector<vec3> ground, sea;
};

class navigation final : public component {
public:
    explicit navigation(const nav_surfaces& surfaces);
    ~navigation() override;

    // Cheap, also when the goal cannot be reached. A goal off the mesh gives a partial path, and a start far
    // from it none.
    path_status check_path(vec3 from, vec3 to, nav_area area);
    std::optional<vec3> nearest_point(vec3 to, float max_distance, nav_area area);

private:
    friend class nav_agent;
    friend class nav_obstacle;
    struct meshes;

    void fixed_update() override;
    nav_mesh& mesh_of(nav_area area);
    nav_crowd& crowd_of(nav_area area);

    std::unique_ptr<meshes> inner;
    int agents_seen = 0;
};

// Cuts a box, given in its object's space, out of the meshes for as long as the object lives.
class nav_obstacle final : public component {
public:
    explicit nav_obstacle(const box& shape) : shape(shape) {}

    // Mends the old cut, and makes it afresh where the object stands now.
    void moved() {
        if (!cut_from)
            return;
        on_destroy();
        start();
    }

private:
    void start() override;
    void on_destroy() override;

    box shape, in_world;
    handle<navigation> cut_from;
};

// Moves and turns its object towards a destination, around obstacles and other agents. While `enabled`
// is false it leaves the object alone; it takes up the object's position when enabled again.
// In a scene without a `navigation` it drives straight.
class nav_agent final : public component {
public:
    explicit nav_agent(nav_area area) : area(area) {}

    const nav_area area;
    float speed = 4, acceleration = 8, angular_speed = 180;
    // Others shove it by at most this share of its speed, on top of its own pace.
    static constexpr float most_shove = 0.6f;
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

    vec3 destination() const { return wanted; }
    // False once it has arrived, or has come as near as the mesh and the agents standing there allow.
    bool has_path() const { return travelling; }
    // 0 without a path.
    float remaining_distance() const;
    // Exactly zero when it stands.
    vec3 velocity() const { return vec3(heading.x, 0, heading.y) * pace; }
    // The next corner of the path.
    vec3 steering_target() const;

private:
    friend class navigation;

    void awake() override;
    void start() override;
    void fixed_update() override;
    void join_navigation();
    void take_up_heading();
    void steer();
    void make_room();
    void drive();
    float halt_distance() const;

    // Steering decides these ten times a second, and every step carries them out.
    int steps_to_steering = 0;
    bool travelling = false, jostled = false;
    float pace = 0, wanted_pace = 0;
    float yaw = 0, turn_left = 0; // radians
    vec2 heading{0, 1}, shove{};
    quat last_rotation = no_rotation;

    vec3 wanted{};
    nav_route route;
    handle<navigation> ways;
    int number = 0;
};

} // namespace vx
