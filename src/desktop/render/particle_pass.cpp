/*
 * Turns scorch decals and living particles into quads that share one atlas. Preparing a view puts
 * what lies on the ground straight into one list, while airborne quads are first gathered, sorted
 * by depth and then added to a second list. The two draw calls later send those lists out
 * separately, so that other things can be drawn in between. Drawing empties a list, so each view
 * needs its own preparation.
 */
#include "desktop/render/particle_pass.h"

#include <algorithm>

#include "desktop/render/particle_atlas.h"
#include "desktop/render/renderer.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

// details: the middle of the atlas cell; half its width; the glow.
constexpr char fragment[] = R"(
uniform sampler2D atlas;
void main() {
    vec4 read = texture(atlas, details.xy + corner * details.z);
    float cover = read.a * tint.a;
    vec3 shade = tint.rgb * (read.r + read.g * details.w * 1.3) + read.g * details.w * vec3(0.4, 0.4, 0.3);
    result = vec4(min(shade, 1.0) * cover, cover * (1.0 - details.w * details.w * 0.55));
}
)";

vec4 details_of(particle_picture picture, float luck, float glow) {
    constexpr int across = particle_atlas::cells_across;
    const int cell = particle_atlas::cell_of(picture, luck);
    // Scorch is cell 15, so column 0 of row 3: its middle is at (0.1, 0.7) and its half width is
    // 0.1.
    return {(vec2(cell % across, cell / across) + 0.5f) / float(across), 0.5f / across, glow};
}

// Weather repeats over the ground, so that it is already there wherever the camera goes.
vec3 nearest_repeat(vec3 place, vec3 focus, float period) {
    // Moves the place by whole periods to the copy nearest the focus. With a period of 40, a
    // particle 50 away along an axis is drawn 10 away.
    return place - glm::round(flat(place - focus) / period) * period;
}

} // namespace

particle_pass::particle_pass() : atlas(particle_atlas::paint()), lying(fragment), airborne(fragment) {}

void particle_pass::prepare(const scene_view& view) {
    const auto began = std::chrono::steady_clock::now();
    view.world.each<decal_view>([&](const decal_view& decal) {
        if (decal.picture == decal_view::mark::scorch && decal.enabled && (decal.cameras & view.lens.sees) &&
            decal.self().active())
            lying.add({flat(decal.position()), axis::right * decal.size.x / 2.f,
                       axis::forward * decal.size.y / 2.f, decal.tint * rgb(0x1c1814, 0.85f),
                       details_of(particle_picture::scorch, 0, 0)});
    });

    // Scorch marks are queued by now, so they show even in a world without particles or through a
    // lens that does not see seen_by::main.
    const auto* particles = view.world.find_service<particle_system>();
    if (!particles || !(view.lens.sees & seen_by::main))
        return;
    unsorted.clear();
    order.clear();
    // Times are subtracted as doubles and only the small age becomes a float. Particles not yet
    // born or past their life are skipped, which also keeps age / life below 1.
    const double now = particles->now();
    for (const auto list : {particles->flying(), particles->steady()})
        for (const particle& each : list)
            if (const float age = float(now - each.born); age >= 0 && age < each.life)
                add(view, each, age, particles->focus());

    // Ascending keys run from far to near. Only the small pairs are moved; the quads stay put and
    // are found by index.
    std::sort(order.begin(), order.end());
    for (const auto& each : order)
        airborne.add(unsorted[each.second]);
    view.figures.prepare_ms += seconds(std::chrono::steady_clock::now() - began).count() * 1000;
}

void particle_pass::add(const scene_view& view, const particle& one, float age, vec3 focus) {
    const effect_layer& layer = *one.layer;
    const float half = one.size_at(age) / 2;
    vec3 place = one.position_at(age);
    if (layer.around_camera > 0)
        place = nearest_repeat(place, glm::mix(focus, view.eye.position, 0.1f), layer.around_camera);
    if (layer.facing == particle_facing::ground)
        place.y = 0;
    // Tested after the place is final, since repeating and grounding move it. A square's corner is
    // 1.41 halves from its middle, hence 1.5, and stretch adds to that.
    if (!view.volume.touches(place, half * (1.5f + layer.stretch)))
        return;
    ++view.figures.particles;

    // A puff's light is painted on, so it may only lean.
    const float free_turn = layer.facing == particle_facing::upright  ? 0
                            : layer.picture == particle_picture::puff ? 0.9f
                                                                      : 6.28f;
    // Luck decides both the starting angle and the spin: 0.5 does neither, while 0 and 1 spin
    // opposite ways at the layer's full rate. The 2 makes up for luck reaching only half a unit
    // either side.
    const float turn = (one.luck - 0.5f) * (free_turn + 2 * glm::radians(layer.spin) * age);
    const float cosine = std::cos(turn) * half, sine = std::sin(turn) * half;
    const float glow = glm::mix(layer.glow.x, layer.glow.y, age / one.life);
    quad made{place,
              view.right * cosine + view.up * sine,
              view.up * cosine - view.right * sine,
              one.color_at(age),
              details_of(layer.picture, one.luck, glow),
              half};

    // These lie in the ground plane and skip the sorting, so they are drawn in the order they were
    // added.
    if (layer.facing == particle_facing::flat || layer.facing == particle_facing::ground) {
        made.across = {cosine, 0, sine};
        made.along = {-sine, 0, cosine};
        made.pull = 0.2f;
        return lying.add(made);
    }
    if (layer.facing == particle_facing::motion) {
        // Seen end on, it is as long as it is wide.
        const vec3 way = direction_of(one.velocity_at(age)), to_eye = view.towards_eye(place);
        // Perpendicular to both the motion and the line to the eye, so the quad shows its full
        // width while its length follows the motion.
        const vec3 side = direction_of(glm::cross(way, to_eye));
        made.across = side * half;
        made.along = glm::cross(to_eye, side) * half + way * half * layer.stretch;
    }
    // Far to near; fire counts as nearer, so that its own smoke does not put it out.
    order.emplace_back(glow * half * 2 - glm::dot(place - view.eye.position, view.eye.forward()),
                       int(unsorted.size()));
    // The key above took the list's size as this quad's index, so the push must come after it. As
    // for the key, a quad 10 away with a glow of 1 and a half of 1 gets -8, and sorts as if it
    // were 8 away.
    unsorted.push_back(made);
}

void particle_pass::draw_flat(const scene_view& view) {
    atlas.bind();
    lying.draw(view);
}

void particle_pass::draw_airborne(const scene_view& view) {
    atlas.bind();
    airborne.draw(view);
}

} // namespace vx
