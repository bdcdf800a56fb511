#include "desktop/render/model_studio.h"

#include <cmath>

#include "engine/graphics/environment.h"

namespace vx {
namespace {

constexpr float field_of_view = 22, filled_share = 0.92f;

// The nearest place from which a camera with these axes has every vertex in its picture, centred.
vec3 place_that_fits(const mesh& shown, quat rotation, float shape) {
    const vec2 slope = vec2(shape, 1) * std::tan(glm::radians(field_of_view / 2)) * filled_share;
    // Where the four sides of the view, pushed up against the model, cross the plane z = 0.
    vec2 low(1e9f), high(-1e9f);
    for (const vertex& each : shown.vertices) {
        const vec3 seen = glm::conjugate(rotation) * each.position;
        low = glm::min(low, vec2(seen) + slope * seen.z);
        high = glm::max(high, vec2(seen) - slope * seen.z);
    }
    const vec2 back = (high - low) / (2.f * slope);
    return rotation * vec3((low + high) / 2.f, -std::max({back.x, back.y, 0.1f}));
}

} // namespace

model_studio::model_studio(const model_ptr& shown, const skin& worn, color trim, float shape) {
    auto& view = stage.create("model").add<model_view>(shown);
    view.skin = worn;
    view.trim = trim;
    view.cameras = seen_by::viewer;

    // Most buildings turn their doors to the battle camera, and say so with this anchor.
    const auto* front_anchor = shown->find_anchor("front");
    const quat front = front_anchor ? front_anchor->rest.rotation : no_rotation;

    // Bright, because portraits stand on dark panels.
    auto& air = stage.create("light").add<environment>();
    air.to_sun = front * vec3(-0.25f, 0.75f, 0.6f);
    air.sky = rgb(0xe4eeff);
    air.ground_bounce = rgb(0xb0a898);

    // From ahead and to its left, so that the model faces the way that Persian reads.
    const quat rotation = front * euler(27, 132, 0);
    const vec3 place = place_that_fits(shown->mesh, rotation, shape);
    lens = &stage.create("camera", {place, rotation}).add<camera>();
    lens->sees = seen_by::viewer;
    lens->field_of_view = field_of_view;
    lens->backdrop = color(0);
    lens->near_plane = glm::length(place) / 20;
    lens->far_plane = glm::length(place) * 4;
}

} // namespace vx
