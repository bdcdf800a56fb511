// Where the agents of one area were a moment ago, and how each should keep clear of the others.
//
// Avoidance is soft: agents swerve, queue and shove, but may brush past one another. Nobody is ever held
// fast, so a choke point cannot lock. Points are (x, z).
#pragma once

#include <vector>

#include "engine/navigation/clearance_grid.h"

namespace vx {

class nav_crowd {
public:
    struct member {
        vec2 position, velocity;
        float radius;
        int number, priority;
        bool standing;
        // Where its last way ended.
        vec2 goal;
    };
    struct advice {
        vec2 direction;
        // From 0 to 1: how much of its speed it can use.
        float speed_share = 1;
        // Away from those that it overlaps; of length 1 when it is fully inside another.
        vec2 shove{};
        // It has come up against agents that have taken its goal.
        bool goal_taken = false;
    };

    nav_crowd(const clearance_grid& area, float cell_size);

    // A census: clear, add everyone, and close.
    void clear() { added.clear(); }
    void add(const member& agent) { added.push_back(agent); }
    void close();
    // Members are taken to have driven on since the census.
    void grow_older(float time) { age += time; }

    // For an agent that wants to go `distance` along the unit vector `direction` at `speed`.
    advice advise(const member& agent, vec2 direction, float distance, float speed) const;
    // The shove on a standing agent. Unless it `gives_way`, those that drive by do not move it.
    vec2 pressure_on(const member& agent, bool gives_way) const;

private:
    glm::ivec2 cell_of(vec2 point) const;
    template <class Visit>
    void each_near(const member& agent, float gap, Visit&& visit) const;

    vec2 origin;
    float cell_size, largest_radius = 0, age = 0;
    glm::ivec2 cells;
    // Sorted by cell, so that a row of cells is one stretch.
    std::vector<member> added, members;
    std::vector<int> first_in_cell;
};

} // namespace vx
