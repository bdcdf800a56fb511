/*
 * Animates a ground unit from what its agent does and takes it apart when it dies. Each fixed step
 * turns speed into the pace of the "move" animation and the agent's steering target into an angle
 * for the front parts found in `awake`. Death ends this update for good and starts one routine for
 * each part that flies off.
 */
#include "units/ground/vehicle_looks.h"

#include <algorithm>

#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float maxSteerAngle = 45, wheelCircumference = 2, animationBaseDuration = 0.25f;
constexpr float gravity = 22;

} // namespace

void vehicle_looks::awake() {
    const model& shape = entry().view->model();
    for (int part = 0; part < int(shape.parts.size()); ++part)
        if (shape.parts[part].name.starts_with("steer"))
            steerableWheels.push_back(part);

    object& shown = myhide().model();
    const vec3 half = shape.bounds.half_size;
    shown.add<effect_emitter>("dust", vec3(0, 0.2f, -half.z), std::clamp(half.x / 1.4f, 0.7f, 2.f));
    lastPosition = position();
}

void vehicle_looks::fixed_update() {
    // A unit rolling out of its factory drives with its agent switched off: then the way made tells its
    // speed.
    const float speed = agent.enabled
                            ? glm::length(agent.velocity())
                            : std::min(agent.speed, flat_distance(position(), lastPosition) / step_time);

    model_view& view = *entry().view;
    // One wheel turn covers `wheelCircumference`, so a speed of 4 gives (1 / 0.25) * (4 / 2) = 8
    // as the play rate. Below 0.01 the wheels stand still.
    view.play("move", speed > 0.01f ? (1 / animationBaseDuration) * (speed / wheelCircumference) : 0);

    targetSteerAngle = CalculateTurnInput() * maxSteerAngle;
    // Each step closes a share of the gap: with a step of 0.02 s that is 5 * 0.02 = 0.1 of it. The
    // clamp keeps a long step from overshooting.
    currentSteerAngle += (targetSteerAngle - currentSteerAngle) * std::clamp(5 * step_time, 0.f, 1.f);
    for (const int wheel : steerableWheels) {
        const vec3 angles = euler_angles(view.part_rotation(wheel));
        view.set_part_rotation(wheel, euler(angles.x, currentSteerAngle, angles.z));
    }
    lastPosition = position();
}

float vehicle_looks::CalculateTurnInput() const {
    if (agent.speed < 0.1f)
        return 0;
    const vec3 ahead = flat(agent.steering_target() - position());
    if (glm::length(ahead) <= 0.00001f)
        return 0;
    // A target 22.5 degrees to the side gives 0.5, and so half the maximum angle; from 45 degrees
    // on it stays at 1 or -1.
    return std::clamp(angle_delta(yaw_of(self().forward()), yaw_of(ahead)) / maxSteerAngle, -1.f, 1.f);
}

void vehicle_looks::receive(const msg::dead&) {
    // A unit that is sold just goes.
    if (!myhealth().is_dead)
        return;
    enabled = false;
    model_view& view = *entry().view;
    view.play("move", 0);
    if (myhide().visible()) {
        play_effect(world(), "explosion", {position() + axis::up}, effect_size(entry()));
        play_sound(world(), "explosion", position());
    }

    const auto& parts = view.model().parts;
    // Only direct children of part 0 are thrown.
    for (int part = 1; part < int(parts.size()); ++part)
        if (parts[part].parent == 0 &&
            (parts[part].name.ends_with("_turret") || parts[part].name.starts_with("steer")))
            run(throw_off(part));
}

routine vehicle_looks::throw_off(int part) {
    model_view& view = *entry().view;
    random_source& random = world().cosmetic;
    const vec3 sideways =
        euler(0, random.range(60.f, 120.f) * (random.chance(0.5f) ? 1.f : -1.f), 0) * axis::forward;
    // The offset is counted from the part's own pivot: a pivot at height 1 gives a floor of -0.75,
    // so the flight ends at a height of about 0.25.
    const float floor = 0.25f - view.model().parts[part].pivot.y, spin = random.range(300.f, 380.f);
    const quat before = view.part_rotation(part);

    vec3 offset{}, velocity = sideways * random.range(2.5f, 4.f) + axis::up * random.range(9.f, 12.f);
    // A low part, with its pivot at 0.2, has a floor of 0.05 and starts beneath it; the test for
    // upward speed lets it fly all the same.
    for (float flown = 0; offset.y > floor || velocity.y > 0; flown += step_time) {
        velocity.y -= gravity * step_time;
        offset += velocity * step_time;
        view.set_part_offset(part, offset);
        view.set_part_rotation(part, angle_axis(spin * flown, glm::cross(axis::up, sideways)) * before);
        co_await next_step();
    }
}

} // namespace vx
