/*
 * Draws the sea as one flat rectangle, with waves, foam and the tint of the bed made in the
 * fragment shader. The depths of the bed go into a texture that is loaded when a different
 * water_view comes into view. The shader's result has premultiplied alpha, so blending must be on,
 * and the noise and shadow textures must be bound beforehand.
 */
#include "desktop/render/water_pass.h"

#include <GLES3/gl3.h>

#include "desktop/render/lighting.h"
#include "desktop/render/renderer.h"

namespace vx {
namespace {

// Stands for the whole bed when a sea has no depths. At 8 the shallow colour has faded to about a
// hundredth and no foam is left.
constexpr float open_sea_depth = 8;

// `on_bed` runs between the middles of the outer texels, so the first and last depths lie right on
// the sea's edges: with 5 columns it goes from 0.1 to 0.9.
constexpr char vertex_code[] = R"(
layout(location = 0) in vec2 corner;
uniform mat4 to_clip, to_shadow;
uniform vec4 area;
uniform vec2 grid;
uniform float level;
out vec3 place, in_shadow_map;
out vec2 on_bed;

void main() {
    place = vec3(mix(area.xy, area.zw, corner), level).xzy;
    on_bed = (corner * (grid - 1.0) + 0.5) / grid;
    in_shadow_map = (to_shadow * vec4(place, 1.0)).xyz;
    gl_Position = to_clip * vec4(place, 1.0);
}
)";

// The view's time wraps at 1000, and 1000 * 1.2566 is 200 full turns of the sine, so the breakers
// do not jump there. A depth below -0.1 counts as dry land and gives a cover of zero.
constexpr char fragment_code[] = R"(
uniform sampler2D depths;
uniform vec3 deep, shallow;
in vec3 place, in_shadow_map;
in vec2 on_bed;
out vec4 result;

void main() {
    float depth = texture(depths, on_bed).r;
    vec4 swell = texture(noise, place.xz * vec2(0.011, 0.019) + time * vec2(0.003, 0.005));
    vec4 chop = texture(noise, place.xz * vec2(0.019, 0.037) + swell.rg * 0.035 - time * vec2(0.007, -0.004));
    vec3 to_eye = eye - place;
    float range = length(to_eye), lit = sunlight(in_shadow_map + vec3(chop.rg - 0.5, 0.0) * 0.004);

    vec3 base = mix(deep, shallow, exp(-max(depth + swell.r - 0.6, 0.0) * 0.62));
    float wave = swell.g * 0.45 + chop.r * 0.55;
    base *= 0.84 + wave * 0.32;
    vec3 light = base * base * light_on(vec3(0.0, 1.0, 0.0), 0.2 + 0.8 * lit);
    float grazing = 1.0 - abs(to_eye.y) / range;
    light += sky * grazing * grazing * grazing * (0.2 + wave * 0.7);
    // Light gathers in a net of thin lines, and the highest crests catch the sun.
    float net = max(1.0 - abs(chop.r - swell.g) * 16.0, 0.0);
    light += shallow * sun * lit * net * net * (0.025 + 0.12 * exp(-max(depth, 0.0) * 0.8));
    light += sun * lit * smoothstep(0.63, 0.8, swell.g * 0.2 + chop.g * 0.25 + chop.a * 0.55) * 0.13;

    // Breakers roll in towards a fringe of foam.
    float shore = depth + (chop.g - 0.5) * 0.3;
    float roll = sin(shore * 7.0 + time * 1.2566 + swell.r * 7.0);
    float foam = smoothstep(0.72, 0.95, roll) * (1.0 - smoothstep(0.2, 1.15, shore)) * (0.45 + chop.a);
    foam = min(foam + 1.0 - smoothstep(0.08, 0.2, shore), 1.0) * 0.85;
    light = mix(light, light_on(vec3(0.0, 1.0, 0.0), lit) * vec3(1.1, 1.25, 1.4), foam);

    float cover = max(0.45 + 0.55 * smoothstep(0.0, 1.4, depth), foam) * smoothstep(-0.1, 0.05, depth);
    result = vec4(hazed(to_screen(light), range), 1.0) * cover;
}
)";

} // namespace

water_pass::water_pass(int shadow_taps)
    : shader(vertex_code, lighting_code(std::min(shadow_taps, 1)) + fragment_code),
      corners(sizeof(vec2), {{2, 0}}) {
    corners.upload(std::array{vec2(0, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1)}, false);
}

void water_pass::load_depths(const water_view& sea) {
    // Depths are stored row by row. A remainder that fills no row is ignored, and no columns or no
    // full row leads to the single open-sea texel.
    const int rows = sea.columns > 0 ? int(sea.depths.size()) / sea.columns : 0;
    depths = rows > 0 ? gl::texture({sea.columns, rows}, gl::format::level, sea.depths.data())
                      : gl::texture({1, 1}, gl::format::level, &open_sea_depth);
    loaded = sea;
}

void water_pass::draw(const scene_view& view) {
    if (!view.sea)
        return;
    const water_view& sea = *view.sea;
    // This compares which component it is, not its contents, so a sea's depths should be complete
    // before it is first drawn.
    if (loaded.get() != &sea)
        load_depths(sea);

    use_with_lighting(shader, view);
    shader.set("area", vec4(sea.low, sea.high));
    // Taken from the texture and not from the sea, so the single texel gives a grid of 1 by 1 and
    // is sampled at its middle.
    shader.set("grid", vec2(depths.size()));
    shader.set("level", sea.position().y);
    shader.set("deep", vec3(sea.deep));
    shader.set("shallow", vec3(sea.shallow));
    depths.bind(texture_unit::own);
    corners.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++view.figures.draw_calls;
}

} // namespace vx
