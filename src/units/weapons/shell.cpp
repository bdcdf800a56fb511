/*
 * Flies a cannon shell. `fire_shell` makes the object and gives it a mover, which on each fixed
 * step takes the target's latest position, explodes if it has arrived, and otherwise moves on,
 * either straight or along `Parabola`. Once the target object is gone, the shell goes on to its
 * last known place.
 */
#include "units/weapons/shell.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

constexpr float direct_speed = 50;

class bullet_canon_move final : public component {
public:
    bullet_canon_move(pl_controller& myplctrl, shell_flight flight)
        : myplctrl(myplctrl), flight(std::move(flight)) {}

private:
    void fixed_update() override {
        if (flight.target_obj)
            flight.target = flight.target_obj->position();
        const vec3 here = position();
        // An arc ends at its target even when one step is too long for the arrival test.
        if (glm::distance(here, flight.target) < 1 || flown >= 1) {
            explode(myplctrl, flight.by, here, flight.str_damage);
            return self().destroy();
        }

        vec3 next, nextpos = flight.target;
        if (flight.direct_shoot) {
            next = move_towards(here, flight.target, direct_speed * step_time);
        } else {
            // The body looks at where the arc will be a tenth of a second on.
            const float arc_time = flight.arc_time.count();
            // `flown` is the share of the arc's time that has passed: with a 2 s arc, a step of
            // 0.02 s adds 0.01.
            flown = std::min(1.f, flown + step_time / arc_time);
            next = Parabola(flight.start_pos, flight.target, flight.hieght, flown);
            nextpos = Parabola(flight.start_pos, flight.target, flight.hieght, flown + 0.1f / arc_time);
        }
        // A direct shell is turned from `here`, since `next` may already be the target and leave
        // no direction to look in.
        self().set_pose({next, myplctrl.drawn ? look_rotation(nextpos - (flight.direct_shoot ? here : next))
                                              : no_rotation});
    }

    pl_controller& myplctrl;
    shell_flight flight;
    float flown = 0;
};

} // namespace

// At a `t` of 0.5 the lift is the full `height`. Only the straight part is clamped: at 1.1 the
// lift is -0.44 of the height, so a look ahead past the end still points down.
vec3 Parabola(vec3 start, vec3 end, float height, float t) {
    return glm::mix(start, end, std::clamp(t, 0.f, 1.f)) + axis::up * (4 * height * t * (1 - t));
}

void fire_shell(pl_controller& player, shell_flight flight) {
    object& shell =
        player.world().create("shell", {flight.start_pos, look_rotation(flight.target - flight.start_pos)});
    if (player.drawn) {
        shell.add<model_view>(player.world().service<model_library>().get(flight.model));
        shell.add<effect_emitter>(flight.direct_shoot ? "jet_trail" : "missile_trail", vec3(0), 0.4f);
    }
    shell.add<bullet_canon_move>(player, std::move(flight));
}

} // namespace vx
