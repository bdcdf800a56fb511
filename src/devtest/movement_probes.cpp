/*
 * Tests how ground units find their way, with results shown as log lines and coloured lines in the
 * world. The key methods take the target's position, or the probe's own when there is no target,
 * and pass it to the path, obstacle and search methods. The searches ask the navigation mesh for a
 * nearby point and then reject it if a tank stands there. A world without a navigation mesh is
 * allowed for: path tests then fail and searches give back the point they were given.
 */
#include "devtest/movement_probes.h"

#include <algorithm>

#include "devtest/probe_line.h"
#include "engine/log.h"
#include "engine/space/space.h"
#include "engine/world.h"
#include "units/ground/gunit_movement.h"

namespace vx {

navigation* test_move_all_tank::ways() const {
    return world().find<navigation>();
}

void test_move_all_tank::log_result(std::string_view what, bool result) {
    log_info(world(), std::string(what) + (result ? "True" : "False"));
}

void test_move_all_tank::run_all() {
    log_info(world(), "ruuuun");
    const vec3 to = target_point();
    // The tanks are gathered first and ordered afterwards, so no order is given while the world is
    // still walking its components. Those already doomed are passed over.
    std::vector<gunit_movement*> tanks;
    world().each<gunit_movement>([&tanks](gunit_movement& tank) { tanks.push_back(&tank); });
    for (auto* tank : tanks)
        if (!tank->self().doomed())
            tank->MoveTo(to);
}

bool test_move_all_tank::chk_path_exist(vec3 from, vec3 to) {
    auto* mesh = ways();
    // Only a complete path counts. A partial one, or a world without a mesh, answers false.
    const path_status status = mesh ? mesh->check_path(from, to, areaMask) : path_status::none;
    if (status == path_status::complete) {
        log_info(world(), "path exists");
        return true;
    }
    log_info(world(), status == path_status::partial ? "" : "هیچ مسیری وجود ندارد");
    return false;
}

bool test_move_all_tank::check_pos_obstacle(vec3 point) const {
    // A tank within 4 units of the point blocks it. The probe's own shapes are left out, so that
    // it does not stand in its own way.
    std::vector<contact> found;
    world().space().overlap_sphere(point, 4, layer::all, found);
    return std::ranges::any_of(found, [this](const contact& each) {
        return each.shape->tag == "Tank" && &each.shape->self() != &self();
    });
}

vec3 test_move_all_tank::find_path_near_pos(vec3 point) {
    auto* mesh = ways();
    if (const auto near = mesh ? mesh->nearest_point(point, sample_radius, areaMask) : std::nullopt) {
        draw_probe_line(world(), point, *near, probe_colors::green);
        return *near;
    }
    // On failure the line runs from the probe instead of from the point, and the caller gets its
    // own point back, so the return value alone does not tell failure from success.
    draw_probe_line(world(), position(), point, probe_colors::red);
    return point;
}

void test_move_all_tank::key_f() {
    log_result("chk path exist:", chk_path_exist(position(), target_point()));
    draw_probe_line(world(), position(), target_point(), probe_colors::green);
}

void test_move_all_tank::key_h() {
    log_info(world(), "find_path_near_pos:");
    find_path_near_pos(target_point());
}

void test_move_all_tank::key_j() {
    log_info(world(), "find_path_near_pos:");
    // Both tests below are made on the corrected point, not on the target itself.
    const vec3 near = find_path_near_pos(target_point());
    log_result("chk path exist:", chk_path_exist(position(), near));
    log_result("check_pos_obstacle:", check_pos_obstacle(near));
}

vec3 test_move_all_tank::find_safe_point(vec3 point, float radius, int tries) {
    auto* mesh = ways();
    if (!mesh)
        return point;
    const auto on_mesh = [&](vec3 at, float within) { return mesh->nearest_point(at, within, areaMask); };
    // A point within 0.1 of the mesh and free of tanks is good enough as it is, and no line is
    // drawn for it.
    if (const auto here = on_mesh(point, 0.1f); here && !check_pos_obstacle(point))
        return point;
    for (int i = 0; i < tries; ++i) {
        // The reach grows with each try, so near points are preferred. With a radius of 150 and 30
        // tries it is 1 at first, 75.5 at try 15 and about 145 at the last. The random offset is
        // flattened, which keeps the height of the point.
        const float r = 1 + (radius - 1) * std::clamp(float(i) / float(tries), 0.f, 1.f);
        const vec3 u = world().random.in_unit_sphere();
        if (const auto found = on_mesh(point + vec3(u.x * r, 0, u.z * r), r);
            found && !check_pos_obstacle(*found)) {
            draw_probe_line(world(), point, *found, probe_colors::green);
            return *found;
        }
    }
    // When every try has failed, any mesh point within the radius is taken without looking for
    // tanks; yellow marks this weaker answer.
    if (const auto last = on_mesh(point, radius)) {
        draw_probe_line(world(), point, *last, probe_colors::yellow);
        return *last;
    }
    draw_probe_line(world(), position(), point, probe_colors::red);
    return point;
}

vec3 test_move_all_tank::find_point_on_rings(vec3 point) {
    constexpr float ring_step = 10;
    constexpr int points_per_ring = 12;
    auto* mesh = ways();
    // Rings of 10, 20 and so on up to 150 make 15 rings of 12 points, 30 degrees apart, so at most
    // 180 points are tried, nearest ring first. The centre itself is not tried. Without a mesh the
    // loop ends at once.
    for (float r = ring_step; mesh && r <= sample_radius; r += ring_step)
        for (int i = 0; i < points_per_ring; ++i) {
            const float angle = glm::two_pi<float>() * float(i) / points_per_ring;
            const vec3 tried = point + r * vec3(std::cos(angle), 0, std::sin(angle));
            draw_probe_line(world(), point, tried, probe_colors::green);
            if (const auto found = mesh->nearest_point(tried, 1, areaMask);
                found && !check_pos_obstacle(*found))
                return *found;
        }
    log_info(world(), "cant find any point");
    return point;
}

void test_move::update(float) {
    if (auto* agent = get<nav_agent>(); agent && target)
        agent->set_destination(target->position());
}

} // namespace vx
