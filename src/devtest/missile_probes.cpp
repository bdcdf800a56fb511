/*
 * Launches missiles, places copies of objects and plays explosions on demand or on a timer,
 * spreading them evenly with circle_point. The missile probe takes its number, count and radius
 * from the panel's fields, checks the number against the list in use, and records what it made in
 * `made`. One index, nm_missile, serves both the missile list and the object list. The explosion
 * probe is driven by count(), which calls fire() when its time has run up.
 */
#include "devtest/missile_probes.h"

#include <charconv>
#include <numbers>

#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "core/objects/looks.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "engine/world.h"
#include "units/weapons/homing_missile.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

// The copies of objects stand this long.
constexpr seconds object_lasting = 5s;

// A field that does not hold a number leaves the value as it was.
template <class T>
void read_number(const ui::text_input* field, T& into) {
    if (!field)
        return;
    const std::string text = field->text();
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" is taken, while "12a" and an empty field are not.
    if (error == std::errc() && end == text.data() + text.size())
        into = value;
}

} // namespace

// With radius 20, i = 1 and n = 4 the angle is a quarter turn, so the point lies 20 along z from
// the centre. An n of 0 is treated as 1 to avoid dividing by zero.
vec3 circle_point(vec3 center, float radius, int i, int n) {
    const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(std::max(n, 1));
    return {center.x + radius * std::cos(angle), center.y, center.z + radius * std::sin(angle)};
}

void test_all_missile::read_inputs() {
    read_number(inp_nm, nm_missile);
    read_number(inp_count, count_missile);
    read_number(inp_circle, cirlce_missile);
    // A negative count becomes 0, which makes nothing. The number is left as typed, and its users
    // check its range.
    count_missile = std::max(count_missile, 0);
}

void test_all_missile::show_name(const catalogue_entry& item) {
    shown_name = item.id;
    if (txt_name)
        txt_name->text(shown_name);
}

void test_all_missile::lunch() {
    read_inputs();
    if (nm_missile < 0 || nm_missile >= std::ssize(all_missiles))
        return log_error(world(), "There is no missile number " + std::to_string(nm_missile));
    const catalogue_entry& kind = *all_missiles[std::size_t(nm_missile)];
    show_name(kind);
    made.clear();
    const std::string& me = player.match.mynetid;
    for (int i = 0; i < count_missile; ++i) {
        const uniq_id by{player.crt_uniq_id(me), me, player.match.team_tag, unit_type::missile};
        const vec3 aim = circle_point(center(), cirlce_missile, i, count_missile);
        auto flight = falling_missile(player, kind, by, aim);
        // The missiles share one start, 20 above the centre, and fan out to their own points on
        // the circle.
        flight.start = pose{center() + vec3(0, 20, 0)};
        flight.target_point = aim;
        made.emplace_back(launch_missile(player, std::move(flight)).self());
    }
}

void test_all_missile::create_obj() {
    // The fields are not read here, so the number, count and radius are those last set by a
    // launch, a homing shot or a step.
    if (nm_missile < 0 || nm_missile >= std::ssize(all_obj))
        return log_error(world(), "There is no object number " + std::to_string(nm_missile));
    const catalogue_entry& item = *all_obj[std::size_t(nm_missile)];
    show_name(item);
    made.clear();
    const std::string& me = player.match.mynetid;
    for (int i = 0; i < count_missile; ++i) {
        const uniq_id identity{player.crt_uniq_id(me), me, player.match.team_tag};
        object& copy =
            spawn(player, item, identity, pose{circle_point(center(), cirlce_missile, i, count_missile)})
                .self();
        destroy_after(copy, object_lasting);
        made.emplace_back(copy);
    }
}

void test_all_missile::homing() {
    if (!target)
        return log_error(world(), "The homing missile has no target");
    read_inputs();
    // A number out of range is no error here: the missile then flies without a body.
    const catalogue_entry* kind = nm_missile >= 0 && nm_missile < std::ssize(all_missiles)
                                      ? all_missiles[std::size_t(nm_missile)]
                                      : nullptr;
    // Side-on to the target and above it, so that the turn shows.
    const vec3 from = position() + vec3(0, 12, 0);
    const vec3 aim = flat(target->position() - from);
    // The cross product with up is level and at right angles to the aim. Straight above the target
    // the aim has no length and cannot be normalised, so a fixed direction stands in.
    const vec3 side = glm::length(aim) > 0 ? glm::normalize(glm::cross(aim, axis::up)) : axis::right;
    object& flying = world().create("homing missile", pose{from, look_rotation(side)});
    if (kind && player.drawn) {
        object& looks = flying.create_child("body");
        looks.add<model_view>(world().service<model_library>().get(kind->model));
        looks.add<effect_emitter>("missile_trail");
    }
    auto& missile = flying.add<HomingMissile>();
    missile.target = target;
    // Slow enough to arc round: at the default it would point at the target at once.
    missile.rotationSpeed = 1.5f;
    missile.explode_prafab = "air_explosion";
    made.assign(1, flying);
}

// A step past either end leaves the number alone. The field is rewritten because the next
// read_inputs() would otherwise bring the old number back.
void test_all_missile::step(const std::vector<const catalogue_entry*>& list, int by) {
    const int next_index = nm_missile + by;
    if (next_index >= 0 && next_index < std::ssize(list))
        nm_missile = next_index;
    if (inp_nm)
        inp_nm->text(std::to_string(nm_missile));
}

void test_Explode::count(float seconds_passed) {
    // Tested before the time is added: from 0, with a limit of 4 and steps of 1 s, the fifth call
    // fires. Time beyond the limit is dropped, not carried over.
    if (dt >= time_to_explode) {
        dt = 0;
        fire();
    }
    dt += seconds_passed;
}

void test_Explode::fire() {
    ++fired;
    // Plays the two effects in the same call so that they can be compared; an empty name leaves
    // its side out.
    if (compare_explode) {
        if (!obj_explode_before.empty())
            play_effect(world(), obj_explode_before, pose{pos_explode1});
        if (!obj_explode_after.empty())
            play_effect(world(), obj_explode_after, pose{pos_explode2});
        return;
    }
    for (int i = 0; i < nm_explode; ++i)
        play_effect(world(), obj_explode, pose{circle_point(pos_explode, radius, i, nm_explode)});
}

} // namespace vx
