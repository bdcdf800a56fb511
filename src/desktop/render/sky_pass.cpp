/*
 * Fills the background with haze, blue, clouds and a glow around the sun. The cover lies at the
 * far depth, so with the painter's GL_LEQUAL test it shows just where the ground left the cleared
 * depth.
 */
#include "desktop/render/sky_pass.h"

#include "desktop/render/lighting.h"

namespace vx {
namespace {

constexpr char fragment[] = R"(
uniform vec3 ahead, across, upwards, zenith;
in vec2 uv;
out vec4 result;

void main() {
    vec3 sight = normalize(ahead + across * (uv.x * 2.0 - 1.0) + upwards * (uv.y * 2.0 - 1.0));
    float height = max(sight.y, 0.0);
    vec3 shown = mix(haze, zenith, 1.0 - exp(-height * 4.5));
    float cloud = texture(noise, sight.xz / (height + 0.12) * vec2(0.05, 0.08) + time * 0.001).r;
    shown = mix(shown, vec3(0.92), smoothstep(0.5, 0.8, cloud) * min(height * 7.0, 0.8));
    result = vec4(shown + sun * pow(max(dot(sight, to_sun), 0.0), 48.0) * 0.3, 1.0);
}
)";

} // namespace

sky_pass::sky_pass() : shader(screen_cover::vertex_shader, lighting_code(0) + fragment) {}

void sky_pass::draw(const scene_view& view) const {
    // Without roll, the upper corners tell whether any sight line rises above the horizon. If none
    // does, the cleared haze is enough.
    const bool sees_horizon =
        view.ray_through({-1, 1}).direction.y > 0 || view.ray_through({1, 1}).direction.y > 0;
    if (view.lens.backdrop || !sees_horizon)
        return;
    use_with_lighting(shader, view);
    shader.set("ahead", view.eye.forward());
    // Dividing by the projection's scales gives half the picture's width and height at one unit
    // ahead.
    shader.set("across", view.right / view.projection[0].x);
    shader.set("upwards", view.up / view.projection[1].y);
    shader.set("zenith", vec3(view.air.sky * view.air.sky));
    cover.draw(view.figures);
}

} // namespace vx
