// The pool of living particles, fed by played effects and by emitters. A service of worlds that are drawn.
#pragma once

#include <set>
#include <span>

#include "engine/graphics/particles/particle.h"
#include "engine/handle.h"

namespace vx {

class world;
struct effect_emitter;

class particle_system : public trackable {
public:
    // The world provides the graphics_options.
    particle_system(world& home, effect_library library);

    // Once a frame, after the world's own.
    void advance();

    void play(std::string_view name, const pose& at, float size, color tint);
    void play_tracer(vec3 from, vec3 to, color tint);

    const effect_library& effects() const { return library; }
    // Some are not born yet.
    std::span<const particle> flying() const { return pool; }
    // Those that stay with their emitters.
    std::span<const particle> steady() const { return held; }
    // Game time, running on smoothly between the steps.
    double now() const;
    // The middle of the ground in sight, around which weather falls.
    vec3 focus() const { return looked_at; }

private:
    const effect_definition* find(std::string_view name);
    void follow_camera();
    void run(effect_emitter& emitter, float dt);
    void emit(const effect_layer& layer, const pose& at, float size, color tint, double when);
    bool takes_a_mark(vec3 at, float size) const;
    bool wanted(const effect_layer& layer, vec3 at) const;
    int thinned(float count);

    world& home;
    effect_library library;
    std::set<std::string, std::less<>> reported;
    std::vector<particle> pool, held;
    double last_time = 0;

    vec3 looked_at{};
    float reach = 1e9f, density = 1;
    bool shows_dust = true;
};

} // namespace vx
