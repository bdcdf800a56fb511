/*
 * Finishes a painted scene in up to two stages. With bloom on, bright spots are picked into a
 * small target and blurred there; then one pass over the whole target combines scene and glow with
 * the chosen effects. The finishing shader is built on demand for each mix of switches and kept
 * for later frames.
 */
#include "desktop/render/post_pass.h"

#include "engine/graphics/environment.h"

namespace vx {
namespace {

// The glow is this many pixels high at any resolution, so that it spreads equally far.
constexpr int glow_height = 180;

// Squaring the colour and the narrow step at 0.93 leave only what is nearly at full strength in
// some channel. The mean of four reads softens the flicker of tiny highlights.
constexpr char pick_glow_code[] = R"(
uniform sampler2D source;
uniform vec2 reach;
in vec2 uv;
out vec4 result;

vec3 glow_at(vec2 offset) {
    vec3 seen = texture(source, uv + offset * reach).rgb;
    return seen * seen * smoothstep(0.93, 1.0, max(seen.r, max(seen.g, seen.b)));
}

void main() {
    result = vec4(glow_at(vec2(1, 1)) + glow_at(vec2(1, -1)) + glow_at(vec2(-1, 1)) + glow_at(vec2(-1, -1)), 4.0) / 4.0;
}
)";

// The weights add up to 1, as 0.18 + 2 * (0.23 + 0.125 + 0.055), so blurring neither brightens nor
// dims the glow.
constexpr char blur_code[] = R"(
uniform sampler2D source;
uniform vec2 reach;
in vec2 uv;
out vec4 result;

vec4 both_ways(float steps) { return texture(source, uv + reach * steps) + texture(source, uv - reach * steps); }

void main() {
    result = texture(source, uv) * 0.18 + both_ways(1.45) * 0.23 + both_ways(3.4) * 0.125 + both_ways(5.4) * 0.055;
}
)";

// The steps build on each other: sharpening compares the plain scene with its neighbours, glow is
// added next, weaker where the picture is already bright, and grading works on the sum. Sharpening
// is clamped to 0.03 so that hard edges get no halo. For the vignette, outwards is 0 in the middle
// and 1 in the corners, so its strength is the share of light the corners lose.
constexpr char finish_code[] = R"(
uniform sampler2D source, glow;
uniform vec2 reach;
uniform vec3 shade_tone, light_tone;
uniform vec2 contrast_and_vignette;
in vec2 uv;
out vec4 result;

float brightness(vec3 of) { return dot(of, vec3(0.3, 0.59, 0.11)); }

void main() {
    vec3 shown = texture(source, uv).rgb;
#ifdef BEAUTY
    vec3 around = (texture(source, uv + reach).rgb + texture(source, uv - reach).rgb) / 2.0;
    shown += clamp(brightness(shown - around) * 0.45, -0.03, 0.03);
    shown = mix(vec3(brightness(shown)), shown, 1.1);
#endif
#ifdef BLOOM
    shown += texture(glow, uv).rgb * (1.0 - shown * 0.6) * 0.8;
#endif
#ifdef GRADE
    shown = clamp(shown, 0.0, 1.0);
    shown = mix(shown, shown * shown * (3.0 - 2.0 * shown), contrast_and_vignette.x);
    shown *= mix(shade_tone, light_tone, brightness(shown));
    float outwards = dot(uv - 0.5, uv - 0.5) * 2.0;
    shown *= 1.0 - outwards * sqrt(outwards) * contrast_and_vignette.y;
#endif
    result = vec4(shown, 1.0);
}
)";

struct grade {
    vec3 shade_tone, light_tone;
    vec2 contrast_and_vignette;
};
constexpr grade warm{{0.99f, 1, 1.03f}, {1.04f, 1.02f, 0.99f}, {0.16f, 0.2f}};
constexpr grade cinematic{{0.88f, 1, 1.12f}, {1.1f, 1.01f, 0.9f}, {0.4f, 0.38f}};

} // namespace

post_pass::post_pass()
    : pick_glow(screen_cover::vertex_shader, pick_glow_code), blur(screen_cover::vertex_shader, blur_code) {}

void post_pass::draw(const gl::texture& scene, const graphics_options& options, render_figures& figures) {
    if (options.bloom) {
        spread_glow(scene, figures);
        glow.picture().bind(1);
    }
    const grade& look = options.post_profile == 0 ? warm : cinematic;
    const gl::program& finish = finish_for(options);
    finish.use();
    finish.set("glow", 1);
    finish.set("reach", 0.75f / vec2(scene.size()));
    finish.set("shade_tone", look.shade_tone);
    finish.set("light_tone", look.light_tone);
    finish.set("contrast_and_vignette", look.contrast_and_vignette);
    // Bound only now, because making the glow binds other textures on the way.
    scene.bind();
    cover.draw(figures);
}

void post_pass::spread_glow(const gl::texture& scene, render_figures& figures) {
    const gl::target_keeper keep;
    // The width follows the scene's shape: 1920 by 1080 gives 320 by 180. A very narrow scene
    // still gets one pixel.
    const glm::ivec2 size{std::max(glow_height * scene.size().x / scene.size().y, 1), glow_height};
    if (glow.size() != size) {
        glow = gl::target(size);
        spare = gl::target(size);
    }
    const auto run = [&](const gl::program& shader, const gl::texture& from, const gl::target& to,
                         vec2 reach) {
        to.bind();
        from.bind();
        shader.use();
        shader.set("reach", reach / vec2(size));
        cover.draw(figures);
    };
    run(pick_glow, scene, glow, vec2(0.25f));
    // Blurring across and then down spreads the glow both ways with 7 reads a pass. It goes
    // through the spare, since a target must not be read while it is drawn into, and ends up in
    // glow, where draw looks for it.
    run(blur, glow.picture(), spare, {1, 0});
    run(blur, spare.picture(), glow, {0, 1});
}

const gl::program& post_pass::finish_for(const graphics_options& options) {
    const std::string switches = std::string(options.bloom ? "#define BLOOM\n" : "") +
                                 (options.beauty ? "#define BEAUTY\n" : "") +
                                 (options.post_effects ? "#define GRADE\n" : "");
    // The switches are both the key and the first lines of the shader. A program is built only for
    // a new key, and the map keeps references to it valid as others are added.
    return finishes.try_emplace(switches, screen_cover::vertex_shader, switches + finish_code).first->second;
}

} // namespace vx
