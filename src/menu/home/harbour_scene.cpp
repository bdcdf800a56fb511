/*
 * Builds a seaside backdrop from a data file and keeps it in motion. awake makes the map, the
 * camera and the models, and place also records a circuit for each model that has circles. update
 * then works out every pose from the total elapsed time, not from the pose before, so errors do
 * not add up.
 */
#include "menu/home/harbour_scene.h"

#include <numbers>

#include "core/art/model_library.h"
#include "core/map/battle_map.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/effects.h"
#include "engine/ui/theme.h"
#include "engine/world.h"

namespace vx {
namespace {

// phase counts in turns: at time 15 with period 10 and phase 0.25, 1.75 turns leave 0.75, which
// gives about 4.71 radians.
float angle_at(double time, float period, float phase) {
    return float(2 * std::numbers::pi * std::fmod(time / period + phase, 1));
}

} // namespace

void harbour_scene::awake() {
    const data_node file = data_node::load(data_folder() / "screens" / "harbour.toml");
    self().add<battle_map>(map_definition::load(file["map"].integer()));

    const data_node view = file["camera"];
    eye = &self().create_child("camera");
    eye->add<camera>().field_of_view = view["field_of_view"].number();
    eye_rest = view["at"].vec3();
    focus = view["looks_at"].vec3();
    sway = view["sway"].number();
    sway_period = view["period"].number();

    for (const data_node& entry : file["models"].items())
        place(entry);
    // Has to follow the last read, or keys still to be read would be rejected.
    file.reject_unread();
    update(0);
}

void harbour_scene::place(const data_node& entry) {
    const std::string id = entry["id"].text();
    object& thing = self().create_child("scenery " + id);
    thing.set_pose({entry["at"].vec3(), euler(0, entry["yaw"].number(0), 0)});
    auto& view = thing.add<model_view>(world().service<const model_library>().get(id));
    view.trim = ui::theme::accent;
    if (const data_node trail = entry["trail"])
        thing.add<effect_emitter>(trail.text(), vec3(0, 0, -view.model().bounds.half_size.z));
    if (const data_node radii = entry["circles"]) {
        view.play("move");
        circuits.push_back({&thing, thing.position(), radii.vec2(), entry["period"].number(),
                            entry["phase"].number(0), entry["bank"].number(0)});
    }
}

void harbour_scene::update(float dt) {
    elapsed += dt;
    const float swing = sway * std::sin(angle_at(elapsed, sway_period, 0));
    // Turning the offset about the up axis keeps the camera's height and its distance from the
    // focus.
    eye->set_position(focus + angle_axis(swing, axis::up) * (eye_rest - focus));
    eye->look_at(focus);

    for (const circuit& each : circuits) {
        const float angle = angle_at(elapsed, each.period, each.phase);
        const float sine = std::sin(angle), cosine = std::cos(angle);
        // The derivative of the position by the angle. A negative period runs the angle backwards,
        // so its sign turns the heading too: at angle 0 the mover stands at +x and faces +z, or -z
        // when the period is negative.
        const vec3 heading = vec3(-sine * each.radii.x, 0, cosine * each.radii.y) * glm::sign(each.period);
        each.mover->set_pose({each.center + vec3(cosine * each.radii.x, 0, sine * each.radii.y),
                              euler(0, yaw_of(heading), each.bank)});
    }
}

} // namespace vx
