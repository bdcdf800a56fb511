/*
 * Covers the target with one oversized triangle: corners at 0 and 2 land at -1 and 3 in clip
 * space, so uv runs from 0 to 1 across the visible part.
 */
#include "desktop/render/screen_cover.h"

#include <GLES3/gl3.h>

#include "desktop/render/renderer.h"

namespace vx {

const char* const screen_cover::vertex_shader = R"(
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

screen_cover::screen_cover() : corners(sizeof(vec2), {{2, 0}}) {
    corners.upload(std::array{vec2(0, 0), vec2(0, 2), vec2(2, 0)}, false);
}

void screen_cover::draw(render_figures& figures) const {
    corners.bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++figures.draw_calls;
}

} // namespace vx
