// Probes of collisions and space queries: two boxes, a search for a site by the sea, and the cost of an
// overlap query against reading a box.
#pragma once

#include "engine/handle.h"
#include "engine/scene.h"

namespace vx {

class collider;
class pl_controller;
struct catalogue_entry;

class test_colider final : public component {
public:
    handle<collider> box1, box2;

private:
    void start() override;
};

// Looks for a free place 75 m from the flag, as a computer player's cursor does, and puts a ship there.
class test_distance_colider final : public component {
public:
    static constexpr float distance_from_flag = 75;

    explicit test_distance_colider(pl_controller& player) : player(player) {}

    // The size of the cursor's box, and the ship that it places.
    vec3 box{8, 4, 14};
    const catalogue_entry* ship = nullptr;
    vec3 myflag{};
    bool findind_pos = false;
    int ships_placed = 0;

private:
    void start() override { run(searches()); }
    routine searches();
    routine search();

    pl_controller& player;
};

// Times an overlap query against reading a box's figures, and tells computer players of an enemy.
class test_scr final : public component {
public:
    explicit test_scr(pl_controller& player) : player(player) {}

    float radius = 30;
    handle<collider> box;

    // Tells every computer player of the match about this object.
    void detect(const std::string& object_id);

private:
    void start() override { run(compare()); }
    routine compare();
    void FunctionA();
    void FunctionB();

    pl_controller& player;
};

} // namespace vx
