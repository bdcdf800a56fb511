// The shaders of models. GROUND picks the variant for meshes with the terrain paint.
#pragma once

namespace vx::model_shaders {

// Reads the layout of model_batches.
inline constexpr char instance[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 rgba;
layout(location = 3) in vec2 paint_and_part;
uniform highp sampler2D instances;
uniform int first, stride;
uniform mat4 to_clip;

vec4 field(int offset) {
    int at = first + gl_InstanceID * stride + offset;
    return texelFetch(instances, ivec2(at & 1023, at >> 10), 0);
}

mat4x3 to_world() {
    int at = 4 + 3 * int(paint_and_part.y);
    return transpose(mat3x4(field(at), field(at + 1), field(at + 2)));
}
)";

// Needs instance ahead of it, for to_clip and to_world. It goes with an empty fragment stage, as
// only depth is kept.
inline constexpr char depth_vertex[] = R"(
void main() { gl_Position = to_clip * vec4(to_world() * vec4(position, 1.0), 1.0); }
)";

// Follows instance. Dividing the normal by the squared axis lengths corrects it for uneven scale:
// an axis stretched by 2 weighs its part of the normal by 2 / 4 = 0.5. The tiny addends keep a
// zero scale or normal from dividing by zero. on_skin comes from the position within the part, so
// that the pattern moves with it. Soot, the alpha of the second texel, darkens the colour and
// takes away gloss, and from 0.5 upwards it puts out all glow. finish.x is grain on GROUND,
// otherwise the number of a pattern.
inline constexpr char surface_vertex[] = R"(
uniform mat4 to_shadow;
uniform float shadow_lift, pattern_scale;
out vec3 place, facing, in_shadow_map, albedo;
out vec2 on_skin;
flat out vec4 finish; // pattern or grain, gloss, glow, alpha

void main() {
    mat4x3 whole = to_world();
    mat3 axes = mat3(whole);
    vec3 squared_scale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2])) + 1e-9;
    place = whole * vec4(position, 1.0);
    facing = normalize(axes * (normal / squared_scale) + 1e-9);
    in_shadow_map = (to_shadow * vec4(place + facing * shadow_lift, 1.0)).xyz;
    gl_Position = to_clip * vec4(place, 1.0);

    int paint = int(paint_and_part.x);
    vec4 primary = field(0), secondary = field(1), tint = field(3);
    vec3 coat = paint == 1 ? primary.rgb : paint == 2 ? secondary.rgb : paint == 3 ? field(2).rgb : vec3(1.0);
    float soot = secondary.a;
    albedo = mix(rgba.rgb * coat * tint.rgb, rgba.rgb * vec3(0.12, 0.11, 0.1) + 0.07, soot);

    // Slanted, so that one flat pattern covers roofs and walls alike.
    on_skin = (position.xz + position.y * vec2(0.8, 0.55)) * pattern_scale;
#ifdef GROUND
    finish.x = float(paint == 6);
#else
    finish.x = paint == 1 ? primary.a : 0.0;
#endif
    finish.y = (paint == 5 ? 1.0 : paint >= 1 && paint <= 3 ? 0.16 : 0.03) * (1.0 - soot);
    finish.z = float(paint == 4) * max(1.0 - soot * 2.0, 0.0);
    finish.w = tint.a;
}
)";

// Follows lighting_code, whose uniforms and functions it uses. Light is summed in linear colour,
// while glow is mixed in after to_screen and so escapes its roll-off. Pattern 0 has the value 0.5,
// between the thresholds 0.4 and 0.57, and leaves the paint plain. One unit below the sea, water
// takes 0.45 + 0.12 = 0.57 of the colour; the share stops at 0.92, about 3.9 units down. A pale
// line shows within 1/14 of a unit of the surface. Haze comes last, over water too. The result is
// premultiplied by alpha, which the blending must expect.
inline constexpr char surface_fragment[] = R"(
uniform float sea_level;
uniform vec3 sea_deep, sea_shallow;
in vec3 place, facing, in_shadow_map, albedo;
in vec2 on_skin;
flat in vec4 finish;
out vec4 result;

#ifdef GROUND
vec3 textured(vec3 base) {
    vec4 broad = texture(noise, mat2(0.8, 0.6, -0.6, 0.8) * place.xz * 0.011);
    vec4 fine = texture(noise, place.xz * 0.07);
    float patches = smoothstep(0.5, 0.56, broad.r * 0.62 + fine.g * 0.38);
    float tone = (broad.g - 0.5) * 0.1 + (fine.r - 0.5) * 0.05 + (fine.a - 0.5) * 0.1;
    return base * (1.0 + finish.x * (tone + (patches - 0.4) * vec3(0.032, 0.026, 0.012)));
}
#else
vec3 textured(vec3 base) {
    int pattern = int(finish.x + 0.5);
    vec2 at = pattern == 4 ? floor(on_skin * 44.0) / 44.0 : pattern == 3 ? on_skin * vec2(0.35, 1.5) : on_skin;
    vec4 read = textureLod(noise, pattern == 2 ? at * vec2(1.3, 0.7) + at.yx * 0.3 : at, 0.0);
    float value = pattern == 0 ? 0.5 : pattern == 2 ? 0.28 + read.b * 0.45 : read.r;
    base *= mix(vec3(1.0), vec3(0.62, 0.64, 0.62), smoothstep(0.57, 0.585, value));
    return base * mix(vec3(1.0), vec3(1.24, 1.19, 1.08), 1.0 - smoothstep(0.385, 0.4, value));
}
#endif

void main() {
    vec3 normal = normalize(facing), to_eye = eye - place, base = textured(albedo);
    float range = length(to_eye), lit = sunlight(in_shadow_map);
    vec3 light = base * base * light_on(normal, lit);
#ifndef GROUND
    to_eye /= range;
    // A soft light from the player's side, or the walls that face the camera would all be in half shade.
    light += base * base * sun * (0.2 * max(dot(normal.xz, to_eye.xz), 0.0) + 0.03);
    float glint = max(dot(normal, normalize(to_eye + to_sun)), 0.0), rim = 1.0 - abs(dot(normal, to_eye));
    light += finish.y * (sun * (lit * pow(glint, 12.0 + 60.0 * finish.y) * 0.55) + sky * (0.06 + rim * rim * 0.7));
#endif
    vec3 shown = mix(to_screen(light), albedo * 1.25, finish.z);
#ifndef GROUND
    // Models are drawn over the sea and sink into its colour, so that submarines stay in sight.
    float sunk = sea_level - place.y;
    vec3 water = mix(sea_deep, sea_shallow, 0.3 / (1.0 + max(sunk, 0.0)));
    shown = mix(shown, water, step(0.0, sunk) * min(0.45 + sunk * 0.12, 0.92));
    shown = mix(shown, vec3(0.86, 0.92, 0.92), 0.6 * max(1.0 - abs(sunk) * 14.0, 0.0));
#endif
    result = vec4(hazed(shown, range), 1.0) * finish.w;
}
)";

} // namespace vx::model_shaders
