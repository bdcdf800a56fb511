/*
 * Supplies the shader code for sun, shadow, tone and haze, and fills its uniforms from a scene
 * view. The number of shadow taps is compiled into a program, while the rest arrives through
 * use_with_lighting, which must run for each program, as uniforms belong to one program. It also
 * sets some that only the vertex stage reads, such as to_clip and shadow_lift. Colours are squared
 * into linear light on the way in, and to_screen takes the root on the way out.
 */
#include "desktop/render/lighting.h"

namespace vx {
namespace {

// Light adds up in linear colour, for which the square is close enough.
constexpr std::string_view code = R"(
uniform highp sampler2DShadow shadow_map;
uniform sampler2D noise;
uniform vec3 eye, to_sun, sun, sky, bounce, haze;
uniform vec2 haze_range; // start, 1 / length
uniform float shadow_texel, shadow_strength, time;

float sunlight(vec3 in_shadow_map) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    const vec2 taps[8] = vec2[](vec2(-0.9, -0.35), vec2(0.35, -0.9), vec2(0.9, 0.35), vec2(-0.35, 0.9),
                                vec2(-1.1, -1.6), vec2(1.6, -1.1), vec2(1.1, 1.6), vec2(-1.6, 1.1));
    float lit = 0.0;
    for (int i = 0; i < SHADOW_TAPS; ++i)
        lit += textureLod(shadow_map, in_shadow_map + vec3(taps[i] * shadow_texel, 0.0), 0.0);
    vec3 off_middle = abs(in_shadow_map - 0.5);
    float inside = clamp((0.5 - max(max(off_middle.x, off_middle.y), off_middle.z)) * 40.0, 0.0, 1.0);
    return mix(1.0, lit / float(SHADOW_TAPS), inside * shadow_strength);
#endif
}

vec3 light_on(vec3 normal, float lit) {
    return sun * (max(dot(normal, to_sun), 0.0) * lit) + mix(bounce, sky, normal.y * 0.5 + 0.5);
}

// Lit surfaces roll off short of white, so that only what glows reaches it and blooms.
vec3 to_screen(vec3 linear) {
    vec3 shown = sqrt(linear), over = max(shown - 0.74, 0.0);
    return min(shown, 0.74) + over / (1.0 + over * 3.4);
}

vec3 hazed(vec3 shown, float range) {
    float share = clamp((range - haze_range.x) * haze_range.y, 0.0, 1.0);
    return mix(shown, haze, share * (2.0 - share) * min(share * 4.0, 1.0));
}
)";

// Undone by the root in to_screen: 0.5 becomes 0.25 and returns as 0.5. Alpha is dropped.
vec3 linear(color shown) {
    return vec3(shown * shown);
}

} // namespace

// The define must come first, since the code tests it with #if; the raw string's opening line
// break ends it. The table of taps has 8 entries, which is the highest count, and 0 leaves out
// shadows.
std::string lighting_code(int shadow_taps) {
    return "#define SHADOW_TAPS " + std::to_string(shadow_taps) + std::string(code);
}

void use_with_lighting(const gl::program& shader, const scene_view& view) {
    const environment& air = view.air;
    shader.use();
    shader.set("noise", texture_unit::noise);
    shader.set("shadow_map", texture_unit::shadow);
    shader.set("to_clip", view.to_clip);
    // A flat lens has its eye drawn back, so that directions to it are nearly parallel. Distances
    // then say nothing about haze, which is turned off below by a slope of 0.
    shader.set("eye", view.flat_lens ? view.eye.position - view.eye.forward() * 5000.f : view.eye.position);
    shader.set("time", view.time);

    // Level ground in the sun shows about its own colour. Pure sky blue would make shadows look dyed.
    shader.set("to_sun", glm::normalize(air.to_sun));
    shader.set("sun", linear(air.sun) * 1.05f);
    shader.set("sky", glm::mix(linear(air.sky), vec3(0.58f), 0.4f) * 0.6f);
    shader.set("bounce", linear(air.ground_bounce) * 0.85f);

    const bool hazy = !view.flat_lens && !view.lens.backdrop;
    shader.set("haze", vec3(air.haze));
    // A start of 100 and an end of 300 give a slope of 0.005, so a range of 200 has share 0.5. The
    // max keeps equal ends from dividing by zero.
    shader.set("haze_range",
               vec2(air.haze_start, hazy ? 1 / std::max(air.haze_end - air.haze_start, 1.f) : 0));

    // Without a shadow map the identity keeps the sums finite, and a strength of 0 hides the
    // result.
    const mat4 to_shadow = view.to_shadow.value_or(mat4(1));
    // The row lengths tell how far clip x and y move per world unit; the smaller has the coarser
    // texels. A texel spans 2 / (clip_per_unit * shadow_size), so the lift below is 1.8 texels.
    const float clip_per_unit = std::min(glm::length(vec3(to_shadow[0].x, to_shadow[1].x, to_shadow[2].x)),
                                         glm::length(vec3(to_shadow[0].y, to_shadow[1].y, to_shadow[2].y)));
    // Takes clip space into the 0 to 1 of a texture: -0.5 becomes 0.25.
    shader.set("to_shadow", to_matrix({vec3(0.5f)}, vec3(0.5f)) * to_shadow);
    shader.set("shadow_strength", view.to_shadow ? 0.92f : 0.f);
    shader.set("shadow_texel", 1 / float(view.shadow_size));
    // Surfaces look up their shadow this far off themselves, so as not to shade themselves.
    shader.set("shadow_lift", 3.6f / (clip_per_unit * float(view.shadow_size)));
}

} // namespace vx
