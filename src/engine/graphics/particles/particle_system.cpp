/*
 * Makes particles for played effects and for emitters, and clears them away when their life is
 * over. Once a frame, advance takes the time, the quality and the camera's view, then drops the
 * dead, then runs the emitters, which build on all of that. Both play and run go through emit,
 * which decides whether the pool takes a particle; tracers and steady particles bypass it.
 * Particles point at the library's layers, so those must stay in place while they live.
 */
#include "engine/graphics/particles/particle_system.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/environment.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float pool_size = 9000;
// The share of the particles that each quality level makes.
constexpr float densities[] = {0.4f, 0.6f, 0.8f, 1, 1};
// What lasts longer than this is made even out of sight, as the player may yet come to look.
constexpr float lingering = 5;
// An emitter that moves farther in one frame was put there, and leaves no trail.
constexpr float longest_stride = 60;
constexpr float tracer_speed = 110;

bool covers(const water_view& sea, vec3 at) {
    const vec2 share = (vec2(at.x, at.z) - sea.low) / (sea.high - sea.low);
    if (share != glm::clamp(share, 0.f, 1.f))
        return false;
    const int rows = sea.columns > 0 ? int(sea.depths.size()) / sea.columns : 0;
    const glm::ivec2 cell = glm::round(share * vec2(sea.columns - 1, rows - 1));
    // Without a grid of depths the whole rectangle counts as water; otherwise the nearest grid
    // point decides.
    return rows == 0 || sea.depths[cell.y * sea.columns + cell.x] > 0;
}

} // namespace

particle_system::particle_system(world& home, effect_library library)
    : home(home), library(std::move(library)) {
    pool.reserve(std::size_t(pool_size));
    home.scenes().on_loaded.subscribe(*this, [this](int) { pool.clear(); });
}

double particle_system::now() const {
    return home.clock().game_time() + (home.in_step() ? 0 : home.step_fraction() * step_time);
}

void particle_system::advance() {
    const double time = now();
    const float dt = float(time - std::exchange(last_time, time));
    const auto& options = home.service<graphics_options>();
    density = densities[std::clamp(options.quality, 0, 4)];
    shows_dust = options.dust;
    follow_camera();

    std::erase_if(pool, [&](const particle& each) { return each.born + each.life <= time; });
    held.clear();
    home.each<effect_emitter>([&](effect_emitter& each) {
        // A resting emitter forgets its place, so that it draws no trail from there to where it
        // wakes.
        if (each.enabled && each.self().active())
            run(each, dt);
        else
            each.last_position.reset();
    });
}

void particle_system::follow_camera() {
    const camera* eye = camera::main(home);
    if (!eye)
        return;
    const ray sight{eye->position(), eye->self().forward()};
    // The way along the sight to height 0. The floor of 0.25 bounds it for a level or upward view:
    // from 20 up, a slope of 0.5 gives 40 and a reach of 128, while 0.1 gives 80 instead of 200.
    const float range = std::abs(sight.origin.y) / std::max(-sight.direction.y, 0.25f);
    looked_at = flat(sight.at(range));
    reach = 40 + range * 2.2f;
}

const effect_definition* particle_system::find(std::string_view name) {
    const auto* found = library.find(name);
    // Emitters ask every frame, so an unknown name is logged just once.
    if (!found && reported.emplace(name).second)
        log_error(home, "there is no effect called " + std::string(name));
    return found;
}

void particle_system::play(std::string_view name, const pose& at, float size, color tint) {
    if (const auto* effect = find(name))
        for (const auto& layer : *effect)
            if (layer.count > 0 && wanted(layer, at.position))
                for (int left = std::max(thinned(float(layer.count)), 1); left > 0; --left)
                    emit(layer, at, size, tint, now());
}

void particle_system::play_tracer(vec3 from, vec3 to, color tint) {
    // Long enough to be seen at least once at a low frame rate.
    const float flight = std::max(glm::distance(from, to) / tracer_speed, 0.1f);
    // The velocity covers the way in exactly one life, as long as the layer has no drag or rise.
    if (const auto* effect = find("tracer"))
        for (const auto& layer : *effect)
            if (float(pool.size()) < pool_size && (wanted(layer, from) || wanted(layer, to)))
                pool.push_back({&layer, now(), flight, from, (to - from) / flight, 1, 0, tint});
}

void particle_system::run(effect_emitter& emitter, float dt) {
    auto [at, scale] = emitter.self().drawn_pose_and_scale();
    at.position = at.point(emitter.offset * scale);
    // Set before the returns below, so that an emitter whose size was 0 for a while leaves no
    // trail across that time.
    vec3 before = std::exchange(emitter.last_position, at.position).value_or(at.position);
    if (glm::distance(before, at.position) > longest_stride)
        before = at.position;

    const auto* effect = find(emitter.name);
    if (!effect || emitter.size <= 0)
        return;
    const float stride = glm::distance(before, at.position) / emitter.size;
    emitter.owed.resize(effect->size());
    for (std::size_t i = 0; i < effect->size(); ++i) {
        const effect_layer& layer = (*effect)[i];
        // Nothing is owed for a layer out of sight, so it does not burst out all at once on coming
        // into view.
        if (!wanted(layer, at.position))
            continue;
        if (layer.steady) {
            // The serial shifts the cycle, so that like emitters do not pulse together. With a
            // life of 2, time 10.5 and serial 1, the age is 10.87 mod 2 = 0.87.
            const double age = std::fmod(last_time + double(emitter.self().serial()) * 0.37, layer.life.x);
            held.push_back({&layer, last_time - age, layer.life.x, at.point(layer.offset * emitter.size),
                            at.rotation * layer.velocity * emitter.size, emitter.size, 0, emitter.tint});
        }

        // Each is born at its own moment and place along the frame's way, so that trails are even.
        const float due = (layer.rate * dt + (layer.spacing > 0 ? stride / layer.spacing : 0)) * density;
        float& owed = emitter.owed[i];
        // What is left below 1 waits for the next frame. With 0.3 left over and 2.5 due, owed is
        // 2.8: two are born, 0.72 and 0.32 of a frame ago, and 0.8 stays.
        for (owed += due; owed >= 1; owed -= 1) {
            const float ago = (owed - 1) / due;
            emit(layer, {glm::mix(at.position, before, ago), at.rotation}, emitter.size, emitter.tint,
                 last_time - ago * dt);
        }
    }
}

void particle_system::emit(const effect_layer& layer, const pose& at, float size, color tint, double when) {
    // A filling pool thins everything out evenly, sooner than refuse whatever comes last.
    auto& dice = home.cosmetic;
    // The limit is drawn anew each time: at density 0.4 it lies between 2520 and 3600 particles.
    if (float(pool.size()) >= pool_size * density * dice.range(0.7f, 1.f))
        return;

    if (layer.facing == particle_facing::ground && !takes_a_mark(at.position, size))
        return;

    // The same direction serves place and speed, so what starts off the middle also bursts away
    // from it.
    const vec3 way = dice.in_unit_sphere();
    vec3 origin = at.point((layer.offset + way * layer.scatter) * size);
    if (layer.around_camera > 0)
        origin =
            vec3(dice.value(), 0, dice.value()) * layer.around_camera + layer.offset + way * layer.scatter;
    const vec3 velocity =
        at.rotation * (layer.velocity + way * layer.burst) + direction_of(flat(way)) * layer.outwards;
    pool.push_back({&layer, when + dice.range(layer.delay.x, layer.delay.y),
                    dice.range(layer.life.x, layer.life.y), origin, velocity * size, size, dice.value(),
                    tint});
}

// Marks last long, and must leave room in the pool for the fight itself.
bool particle_system::takes_a_mark(vec3 at, float size) const {
    const auto* sea = home.find<water_view>();
    return at.y < 2 + size && float(pool.size()) < pool_size * density * 0.4f && !(sea && covers(*sea, at));
}

bool particle_system::wanted(const effect_layer& layer, vec3 at) const {
    return (shows_dust || !layer.is_dust) &&
           (layer.around_camera > 0 || layer.life.y > lingering || flat_distance(at, looked_at) < reach);
}

int particle_system::thinned(float count) {
    // The random part rounds up as often as the fraction asks: 3 at density 0.4 is 1.2, which
    // gives 1 four times out of five and 2 otherwise.
    return int(count * density + home.cosmetic.value());
}

void play_effect(world& in, std::string_view name, const pose& at, float size, color tint) {
    // Without the service, as in a world that is not drawn, the effect is silently left out.
    if (auto* particles = in.find_service<particle_system>())
        particles->play(name, at, size, tint);
}

void play_tracer(world& in, vec3 from, vec3 to, color tint) {
    if (auto* particles = in.find_service<particle_system>())
        particles->play_tracer(from, to, tint);
}

} // namespace vx
