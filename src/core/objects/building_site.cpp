/*
 * Animates a building going up or being taken down as a function of elapsed time. On waking, the
 * site creates its fences, crane, dust and sound as parts of its own object; each update then
 * recomputes every height from the share of time done. The building belongs to someone else and is
 * only shifted, so clear_away puts it back before destroying the site.
 */
#include "core/objects/building_site.h"

#include <algorithm>
#include <cmath>

#include "core/art/model_library.h"
#include "core/objects/strct_obj_base.h"
#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float fence_width = 2, fence_depth = 2.5f;
// The share of the whole time that the fences take to go up, and again to come down.
constexpr float fence_share = 0.15f;

// Eased progress of `value` through the span, held at the ends; `from` and `to` must differ.
float ramp(float value, float from, float to) {
    return ease::in_out(std::clamp((value - from) / (to - from), 0.f, 1.f));
}

} // namespace

building_site::building_site(strct_obj_base& building, bool rising, seconds time)
    : body(building.view), half_size(building.mybox->world_box().half_size), rising(rising), time(time) {}

void building_site::awake() {
    began = game_time();
    const float x = half_size.x + 0.5f, z = half_size.z + 0.5f;
    const vec3 corners[] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    for (int side = 0; side < 4; ++side)
        put_fences(corners[side], corners[(side + 1) % 4]);

    jaresaghil = &self().create_child("crane");
    jaresaghil->add<model_view>(world().service<model_library>().get("crane"));
    jaresaghil->set_local_scale(vec3(std::clamp((x + z) / 12, 0.6f, 1.2f)));
    self().add<effect_emitter>("dust", vec3(0), (x + z) / 3);
    self().add<sound_source>("construction", 0.6f);
    // Puts everything at its starting height at once; it needs the fences and the crane made
    // above.
    update(0);
}

void building_site::put_fences(vec3 from, vec3 to) {
    const auto fence = world().service<model_library>().get("fence");
    // Rounding up and then stretching makes the sections fill the side exactly: a length of 9
    // gives 5 sections, each 1.8 long and scaled by 0.9. Starting at 0.5 places each one at the
    // middle of its stretch.
    const float length = glm::distance(from, to), count = std::ceil(length / fence_width);
    for (float i = 0.5f; i < count; ++i) {
        object& section = self().create_child("fence");
        section.set_local_pose({glm::mix(from, to, i / count), euler(0, yaw_of(to - from) + 90, 0)});
        section.set_local_scale({length / count / fence_width, 1, 1});
        section.add<model_view>(fence);
        allfance.push_back(&section);
    }
}

void building_site::update(float) {
    // The step fraction moves the clock on between fixed steps, so motion stays smooth when
    // drawing is more frequent.
    const double elapsed = game_time() - began + world().step_fraction() * step_time;
    // A time of zero counts as finished, which avoids dividing by it.
    const float done = time > 0s ? float(elapsed / time.count()) : 1;
    // Gives 0 for sunk and 1 for standing, delayed by `turn`. Turn 0 rises from 0 to 0.045 of the
    // time and sinks from 0.85 to 0.895; turn 1 would rise from 0.105 to 0.15 and sink from 0.955
    // to 1.
    const auto standing = [&](float turn) {
        const float up = turn * fence_share * 0.7f, down = 1 - fence_share + up;
        return ramp(done, up, up + fence_share * 0.3f) - ramp(done, down, down + fence_share * 0.3f);
    };

    for (std::size_t i = 0; i < allfance.size(); ++i) {
        const vec3 at = flat(allfance[i]->local_pose().position);
        allfance[i]->set_local_position(at + axis::up * fence_depth *
                                                 (standing(float(i) / float(allfance.size())) - 1));
    }
    const float crane_height = jaresaghil->get<model_view>()->model().bounds.half_size.y * 3;
    jaresaghil->set_local_pose({{half_size.x - 0.6f, crane_height * (standing(0.5f) - 1), half_size.z - 0.6f},
                                euler(0, 225 + 35 * float(std::sin(elapsed * 0.9)), 0)});

    // The building moves only between 0.15 and 0.85 of the time, while all the fences are up.
    const float risen = ramp(done, fence_share, 1 - fence_share);
    // The body may have gone before the site. The offset is relative to a parent, so a body
    // without one is left alone.
    if (body && body->self().parent())
        body->self().set_local_position(axis::up * (half_size.y + 0.3f) * (rising ? risen - 1 : -risen));
}

// Cancels the offset even when the animation is cut short, so the building does not stay half
// sunk.
void building_site::clear_away() {
    if (body)
        body->self().set_local_position({});
    self().destroy();
}

} // namespace vx
