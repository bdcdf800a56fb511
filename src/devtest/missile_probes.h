// Probes of missiles and explosions: a ring of missiles or objects around a target, and explosions on a
// timer, to be watched.
#pragma once

#include "engine/handle.h"
#include "engine/scene.h"

namespace vx {

class pl_controller;
struct catalogue_entry;
namespace ui {
class label;
class text_input;
} // namespace ui

// Point i of n on a circle of radius r around c, flat on c's height.
vec3 circle_point(vec3 center, float radius, int i, int n);

class test_all_missile final : public component {
public:
    explicit test_all_missile(pl_controller& player) : player(player) {}

    std::vector<const catalogue_entry*> all_missiles, all_obj;
    int nm_missile = 0, count_missile = 8;
    float cirlce_missile = 20;
    handle<object> target;
    ui::text_input *inp_nm = nullptr, *inp_count = nullptr, *inp_circle = nullptr;
    ui::label* txt_name = nullptr;
    std::string shown_name;

    // The buttons.
    void lunch();
    void create_obj();
    // One missile that homes on the target from beside the probe, turning as it comes.
    void homing();
    void next() { step(all_missiles, 1); }
    void prev() { step(all_missiles, -1); }
    void nextobj() { step(all_obj, 1); }
    void prevobj() { step(all_obj, -1); }

    // What was made by the last `lunch`, `create_obj` or `homing`.
    std::vector<handle<object>> made;

private:
    void step(const std::vector<const catalogue_entry*>& list, int by);
    void read_inputs();
    void show_name(const catalogue_entry& item);
    vec3 center() const { return target ? target->position() : position(); }

    pl_controller& player;
};

// Fires an explosion, or a pair of them to compare, every `time_to_explode` seconds.
class test_Explode final : public component {
public:
    std::string obj_explode = "explosion";
    vec3 pos_explode{};
    float time_to_explode = 3;
    int nm_explode = 1;
    float radius = 10;
    bool compare_explode = false;
    std::string obj_explode_before, obj_explode_after;
    vec3 pos_explode1{}, pos_explode2{};
    float dt = 3;

    // How many times it has fired.
    int fired = 0;

    void count(float seconds_passed);

private:
    void start() override { dt = time_to_explode; }
    void update(float frame_time) override { count(frame_time); }
    void fire();
};

} // namespace vx
