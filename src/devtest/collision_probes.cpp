/*
 * Runs three separate probes that report through the log or by placing ships. One compares two
 * boxes once, at its start. One loops and launches a site search about once a second, held back by
 * findind_pos while a search is under way. The last waits, times one overlap query against one
 * read of a box, and can also pass an object to the computer players when asked.
 */
#include "devtest/collision_probes.h"

#include <chrono>

#include <fmt/core.h>

#include "ai/computer_player.h"
#include "core/messages.h"
#include "core/objects/chkcollide.h"
#include "core/objects/spawn.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "engine/log.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {

void test_colider::start() {
    if (!box1 || !box2)
        return log_error(world(), "test_colider needs two boxes");
    const bool overlap = chkcollide::AreBoxesColliding(*box1, *box2);
    log_info(world(), fmt::format("AreBoxesColliding: {}", overlap ? "True" : "False"));
}

routine test_distance_colider::searches() {
    co_await wait(2s);
    for (;;) {
        if (!findind_pos)
            run(search());
        co_await wait(1s);
    }
}

routine test_distance_colider::search() {
    // Raised before the first wait, so that the loop in searches() does not start a second search
    // beside this one.
    findind_pos = true;
    // A computer player's cursor: no looks, only the box that it tests.
    const build_rules rules(player, player.match.mynetid);
    handle<object> cursor = world().create("sea site cursor");
    for (;;) {
        const float angle = glm::radians(world().random.range(0.f, 360.f));
        // An angle of 90 gives sin 1 and cos 0, so the point lies 75 along x from the flag, at the
        // flag's own height.
        const vec3 at = myflag + distance_from_flag * vec3(std::sin(angle), 0, std::cos(angle));
        cursor->set_position(at);
        cursor->look_at(myflag + vec3(0, 0.5f, 0));
        co_await wait(0.4s);
        if (!cursor)
            co_return;
        // The box takes half sizes, so 8, 4, 14 goes in as 4, 2, 7. While near() answers true
        // another angle is drawn, with no limit on the tries.
        if (!rules.near(vx::box{cursor->position(), box / 2.f, cursor->rotation()}))
            break;
    }
    // Without a ship the search still ends normally, but ships_placed does not grow.
    if (ship) {
        const std::string& me = player.match.mynetid;
        spawn(player, *ship, {player.crt_uniq_id(me), me, player.match.team_tag, unit_type::navy},
              {{cursor->position().x, 0, cursor->position().z}, cursor->rotation()});
        ++ships_placed;
    }
    cursor->destroy();
    findind_pos = false;
}

routine test_scr::compare() {
    co_await wait(7s);
    using clock = std::chrono::steady_clock;
    const auto a_start = clock::now();
    FunctionA();
    const auto a_ticks = (clock::now() - a_start).count();
    const auto b_start = clock::now();
    FunctionB();
    const auto b_ticks = (clock::now() - b_start).count();
    log_info(world(), fmt::format("FunctionA Time: {0} ticks", a_ticks));
    log_info(world(), fmt::format("FunctionB Time: {0} ticks", b_ticks));
    log_info(world(), a_ticks < b_ticks   ? "FunctionA سریعتر است."
                      : b_ticks < a_ticks ? "FunctionB سریعتر است."
                                          : "هر دو تابع زمان یکسانی دارند.");
}

void test_scr::FunctionA() {
    std::vector<contact> found;
    world().space().overlap_sphere(position(), radius, layer::all, found);
}

void test_scr::FunctionB() {
    // With no box there is nothing to read, and compare() then times little more than the call.
    if (!box)
        return;
    const vx::box shape = box->world_box();
    const vec3 figures[] = {shape.center, shape.half_size * 2.f, box->self().scale(), position()};
    // Kept from being optimised away.
    [[maybe_unused]] volatile float sum = figures[0].x + figures[1].y + figures[2].z + figures[3].x;
}

void test_scr::detect(const std::string& object_id) {
    auto* enemy = player.all_objs.find_obj_with_id(object_id);
    if (!enemy)
        return log_error(world(), "There is no object " + object_id);
    // Gathered before the first message goes out, so that no message is sent from inside the
    // world's walk over its components.
    std::vector<computer_player*> players;
    world().each<computer_player>([&players](computer_player& each) { players.push_back(&each); });
    for (auto* each : players)
        each->self().send(msg::add_enemy_founded{*enemy});
}

} // namespace vx
