// Probes of movement: every tank sent to one target, the path and obstacle tests of the navigation mesh,
// the search for a free point near a target, and one agent that follows a target.
#pragma once

#include "engine/handle.h"
#include "engine/navigation/navigation.h"

namespace vx {

class test_move_all_tank final : public component {
public:
    // The search for a free point gives up after this many tries.
    static constexpr float sample_radius = 150;
    static constexpr int attempts = 30;

    handle<object> target;
    nav_area areaMask = nav_area::ground;

    // Space: every ground unit of the scene goes to the target.
    void run_all();
    // F, G, H, J and K.
    bool chk_path_exist(vec3 from, vec3 to);
    bool check_pos_obstacle(vec3 point) const;
    // The nearest point of the ground mesh within the sample radius, or the point itself.
    vec3 find_path_near_pos(vec3 point);
    vec3 find_safe_point(vec3 point, float radius, int tries);
    // Tries points on rings of growing radius round the point, each shown by a green ray, for one on the
    // ground mesh with no tank there; the point itself when none is.
    vec3 find_point_on_rings(vec3 point);

    // The keys, as the scene's buttons call them.
    // F draws its line from here to the target whatever the test answers; the test itself draws nothing.
    void key_f();
    void key_g() { log_result("check_pos_obstacle:", check_pos_obstacle(target_point())); }
    void key_h();
    void key_j();
    void key_k() { find_safe_point(target_point(), sample_radius, attempts); }
    void rings() { find_point_on_rings(target_point()); }

private:
    vec3 target_point() const { return target ? target->position() : position(); }
    void log_result(std::string_view what, bool result);
    navigation* ways() const;
};

// Sends its agent to the target's position every frame.
class test_move final : public component {
public:
    handle<object> target;

private:
    void update(float) override;
};

} // namespace vx
