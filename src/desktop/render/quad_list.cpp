/*
 * Collects quads on the CPU and draws them as instances of one four-cornered strip, with the
 * corners worked out in the vertex shader. The caller supplies the fragment shader's body, and the
 * inputs it may use are put in front of it. A quad lasts for one draw.
 */
#include "desktop/render/quad_list.h"

#include <GLES3/gl3.h>

#include "desktop/render/renderer.h"

namespace vx {
namespace {

constexpr char vertex_code[] = R"(
layout(location = 0) in vec3 center;
layout(location = 1) in vec3 across;
layout(location = 2) in vec3 along;
layout(location = 3) in vec4 own_tint;
layout(location = 4) in vec4 own_details;
layout(location = 5) in float pull;
uniform mat4 to_clip;
uniform vec4 eye; // a point, or the direction to an orthographic camera
out vec2 corner;
flat out vec4 tint, details;

void main() {
    corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    tint = own_tint;
    details = own_details;
    vec3 place = center + across * corner.x + along * corner.y;
    // All corners go the same share of the way, which keeps the quad flat.
    float share = min(pull / length(eye.xyz - center * eye.w), eye.w > 0.0 ? 0.8 : 1e6);
    gl_Position = to_clip * vec4(place + (eye.xyz - place * eye.w) * share, 1.0);
}
)";

} // namespace

quad_list::quad_list(std::string_view fragment)
    : shader(vertex_code,
             "in vec2 corner;\nflat in vec4 tint, details;\nout vec4 result;\n" + std::string(fragment)),
      buffer(sizeof(quad),
             {{3, offsetof(quad, center)},
              {3, offsetof(quad, across)},
              {3, offsetof(quad, along)},
              {4, offsetof(quad, tint)},
              {4, offsetof(quad, details)},
              {1, offsetof(quad, pull)}},
             true) {}

void quad_list::draw(const scene_view& view) {
    if (quads.empty())
        return;
    shader.use();
    shader.set("to_clip", view.to_clip);
    shader.set("eye", view.flat_lens ? vec4(-view.eye.forward(), 0) : vec4(view.eye.position, 1));
    buffer.upload(quads);
    buffer.bind();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(quads.size()));
    ++view.figures.draw_calls;
    quads.clear();
}

} // namespace vx
