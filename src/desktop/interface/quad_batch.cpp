/*
 * Gathers shapes as triangles in `points` and draws them with one call per `flush`, which comes
 * when the clip or the picture changes or when the caller asks. `begin` sets the screen, clip and
 * atlas, so it goes first, and the caller ends with a `flush`. Boxes, lines, letters and pictures
 * are quads whose outline the fragment shader works out from a distance; polygons are cut into
 * triangles and carry values that switch those effects off. Colours have premultiplied alpha from
 * `premultiplied` through to blending.
 */
#include "desktop/interface/quad_batch.h"

#include <algorithm>
#include <numeric>

#include <GLES3/gl3.h>

namespace vx {
namespace {

// Places are in pixels with y down and become clip space with y up: on a screen 800 wide, x = 200
// gives -0.5. `form` carries radius, border, blur and sweep, and `box` the half size and the
// source.
constexpr const char* vertex_source = R"(
layout(location = 0) in vec4 a_place;
layout(location = 1) in vec4 a_extent;
layout(location = 2) in vec4 a_form;
layout(location = 3) in vec4 a_fill;
layout(location = 4) in vec4 a_border;
layout(location = 5) in float a_source;
uniform vec2 screen;
out vec4 where, fill;
flat out vec4 form, border;
flat out vec3 box;
void main() {
    where = vec4(a_extent.xy, a_place.zw);
    box = vec3(a_extent.zw, a_source);
    form = a_form;
    fill = a_fill;
    border = a_border;
    gl_Position = vec4((a_place.xy / screen * 2. - 1.) * vec2(1, -1), 0, 1);
})";

// `edge` is the distance in pixels to the rounded outline, negative inside: with half size 10 by
// 10 and no radius, the point (7, 0) gives -3. Without blur, cover falls from 1 to 0 over the one
// pixel around the outline. `turn` runs clockwise from 0 at the top through 0.25 at the right, so
// a sweep of 0.25 shows the first quarter; the angle is multiplied by the distance from the middle
// to soften the cut over a pixel as well.
constexpr const char* fragment_source = R"(
uniform sampler2D atlas, picture;
in vec4 where, fill;
flat in vec4 form, border;
flat in vec3 box;
out vec4 result;
void main() {
    vec2 q = abs(where.xy) - box.xy + form.x;
    float edge = length(max(q, 0.)) + min(max(q.x, q.y), 0.) - form.x;
    float cover = form.z > 0. ? 1. - smoothstep(-form.z, form.z, edge) : clamp(.5 - edge, 0., 1.);
    vec4 rim = border * clamp(.5 + edge + form.y, 0., 1.);
    result = rim + fill * (1. - rim.a);
    if (box.z > 1.5)
        result *= texture(picture, where.zw);
    else if (box.z > .5)
        result *= textureLod(atlas, where.zw, 0.).r;
    if (form.w < 1.) {
        float turn = fract(atan(where.x, -where.y) / 6.2831853);
        cover *= clamp(.5 + (form.w - turn) * 6.2831853 * length(where.xy), 0., 1.);
    }
    result *= cover;
})";

vec4 premultiplied(color tint) {
    return {vec3(tint) * tint.a, tint.a};
}

// With y pointing down, this is positive when b turns clockwise from a on the screen.
float cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Cuts off one ear after another; the corners run clockwise on the screen.
std::vector<std::size_t> triangulate(const std::vector<vec2>& corners) {
    std::vector<std::size_t> left(corners.size()), triangles;
    std::iota(left.begin(), left.end(), 0);
    // `tries` counts the corners refused since the last cut. Once all that are left have been
    // refused, the loop ends, so an outline that crosses itself gives fewer triangles and not an
    // endless loop.
    for (std::size_t i = 0, tries = 0; left.size() >= 3 && tries < left.size(); i = (i + 1) % left.size()) {
        const std::size_t before = left[(i + left.size() - 1) % left.size()],
                          after = left[(i + 1) % left.size()];
        const vec2 a = corners[before], b = corners[left[i]], c = corners[after];
        const auto in_the_way = [&](std::size_t other) {
            const vec2 p = corners[other];
            // Corners are compared by position, so one that coincides with a tip does not block
            // the ear. The last test lets in zero, so a corner lying on the cut itself does block
            // it.
            return p != a && p != b && p != c && cross(b - a, p - a) > 0 && cross(c - b, p - b) > 0 &&
                   cross(a - c, p - c) >= 0;
        };
        ++tries;
        // Corners that bend inwards cannot be ears. A straight one passes, and is removed with a
        // triangle of no area.
        if (cross(b - a, c - b) < 0 || std::ranges::any_of(left, in_the_way))
            continue;
        triangles.insert(triangles.end(), {before, left[i], after});
        left.erase(left.begin() + long(i));
        tries = 0;
    }
    return triangles;
}

} // namespace

quad_batch::quad_batch()
    : shader(vertex_source, fragment_source), buffer(sizeof(point), {{4, offsetof(point, place)},
                                                                     {4, offsetof(point, extent)},
                                                                     {4, offsetof(point, form)},
                                                                     {4, offsetof(point, fill)},
                                                                     {4, offsetof(point, border)},
                                                                     {1, offsetof(point, source)}}) {}

void quad_batch::begin(glm::ivec2 screen_size, unsigned atlas_texture) {
    screen = screen_size;
    scissors = {{}, screen};
    atlas = picture = atlas_texture;
}

void quad_batch::clip(const ui::rect& to) {
    // Comparing after rounding and cutting to the screen keeps clips that cover the same pixels in
    // one batch. The flush comes before the change, because waiting shapes belong to the old clip.
    const ui::rect whole = ui::rect{glm::round(to.min), glm::round(to.max)}.overlap({{}, screen});
    if (whole != scissors)
        flush();
    scissors = whole;
}

void quad_batch::use_picture(unsigned texture) {
    if (texture != picture)
        flush();
    picture = texture;
}

void quad_batch::add(const quad& shape) {
    // Plain boxes are drawn larger to leave room for the soft edge: half size 10 with blur 4
    // reaches 15. Textured ones are not, as their uv spans the whole quad and would be stretched.
    const vec2 reach = shape.half_size + (shape.from == quad::source::color ? shape.blur + 1 : 0);
    const vec2 y_axis{-shape.x_axis.y, shape.x_axis.x};
    // A radius of 50 on a half size of 40 by 10 becomes 10; more than that would spoil the
    // distance in the shader.
    const float radius = std::min({shape.radius, shape.half_size.x, shape.half_size.y});
    for (const vec2 corner : {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1)}) {
        const vec2 local = (corner * 2.f - 1.f) * reach;
        // Without a border its colour must be clear, since the shader's rim still covers the
        // outermost half pixel at width 0.
        points.push_back({{shape.center + shape.x_axis * local.x + y_axis * local.y, shape.uv.point(corner)},
                          {local, shape.half_size},
                          {radius, shape.border, shape.blur, shape.sweep},
                          premultiplied(corner.y > 0 ? shape.bottom : shape.top),
                          shape.border > 0 ? premultiplied(shape.border_color) : vec4(0),
                          float(shape.from)});
    }
}

void quad_batch::add_polygon(std::vector<vec2> corners, color fill) {
    // Equal neighbours would make an edge of no length, which `normalize` cannot handle. The list
    // must hold at least one corner.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.front() == corners.back())
        corners.pop_back();
    const std::size_t count = corners.size();
    if (count < 3)
        return;
    // Positive for clockwise corners: the unit square from (0, 0) over (1, 0) gives 2. Others are
    // reversed, as `triangulate` and the outward side below depend on the direction.
    float twice_area = 0;
    for (std::size_t i = 0; i < count; ++i)
        twice_area += cross(corners[i], corners[(i + 1) % count]);
    if (twice_area < 0)
        std::ranges::reverse(corners);

    // A fringe one pixel wide, fading outwards, smooths the edge.
    std::vector<vec2> outward;
    for (std::size_t i = 0; i < count; ++i) {
        const vec2 in = glm::normalize(corners[i] - corners[(i + count - 1) % count]);
        const vec2 out = glm::normalize(corners[(i + 1) % count] - corners[i]);
        // Points half a pixel away from both edges: edges (1, 0) and (0, 1) meet in a top right
        // corner and give (0.5, -0.5). The lower limit on the divisor keeps sharp corners from
        // growing long spikes.
        outward.push_back(vec2(in.y + out.y, -in.x - out.x) * 0.5f / std::max(0.5f, 1 + glm::dot(in, out)));
    }
    const auto put = [&](std::size_t i, bool outer) {
        // The shader sees each point at the middle of a box of half size 1, where cover is full,
        // so the fade comes from the fill colours alone.
        points.push_back({.place = {corners[i] + (outer ? outward[i] : -outward[i]), 0, 0},
                          .extent = {0, 0, 1, 1},
                          .form = {0, 0, 0, 1},
                          .fill = outer ? vec4(0) : premultiplied(fill)});
    };
    for (const std::size_t i : triangulate(corners))
        put(i, false);
    for (std::size_t i = 0; i < count; ++i)
        for (const auto& [step, outer] :
             {std::pair{0, false}, {0, true}, {1, true}, {0, false}, {1, true}, {1, false}})
            put((i + step) % count, outer);
}

void quad_batch::flush() {
    // With an empty clip the points are dropped undrawn.
    if (!points.empty() && !scissors.empty()) {
        // All state is set each time, because pictures of the world are drawn between flushes.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom: on a screen 600 high, a clip that ends at y = 200 starts
        // at 400.
        glScissor(int(scissors.min.x), screen.y - int(scissors.max.y), int(scissors.width()),
                  int(scissors.height()));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, picture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        shader.use();
        shader.set("screen", vec2(screen));
        shader.set("atlas", 0);
        shader.set("picture", 1);
        buffer.upload(points);
        buffer.bind();
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(points.size()));
        // Left on, these would cut and blend the pictures of the world that are drawn next.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    points.clear();
}

} // namespace vx
