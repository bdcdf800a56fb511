/*
 * Turns decals, rings, lines and bars into quads, and works out where labels go on the screen.
 * Each kind of view is gathered through each_shown, and its quad carries a tint and a `details`
 * vector, from which the fragment code cuts the shape out of a quad that runs from -1 to 1. Marks
 * and bars have separate lists because their shader code differs and bars are drawn in a later
 * call. Labels are returned as places and sizes, without being drawn.
 */
#include "desktop/render/shape_pass.h"

#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

// These reach mark_code as plain numbers in details.x, where it compares them with 1 to 4, so
// their order must match the shader.
enum mark_kind { ring, square, crosshair, line, beam };

// details: the kind; the edge's width as a share of the radius, each way; the alpha inside.
constexpr char mark_code[] = R"(
float below(float value, float edge, float pixel) { return clamp((edge - value) / pixel + 0.5, 0.0, 1.0); }

void main() {
    int kind = int(details.x);
    vec2 off = abs(corner), pixel = fwidth(corner) + 1e-6;
    float radius = length(corner), step = fwidth(radius) + 1e-6, cover;
    vec3 shade = tint.rgb;
    if (kind == 1) {
        vec2 edge = 1.0 - details.yz;
        float inside = below(off.x, edge.x, pixel.x) * below(off.y, edge.y, pixel.y);
        float bracket = min(off.x, off.y) > 0.6 ? 1.0 : 0.55;
        cover = mix(bracket, details.w, inside) * below(off.x, 1.0 - pixel.x, pixel.x) *
                below(off.y, 1.0 - pixel.y, pixel.y);
    } else if (kind >= 3) {
        float core = 1.0 - off.x;
        cover = kind == 3 ? below(off.x, 1.0 - pixel.x * 0.5, pixel.x) : core * core * 1.5;
        shade += kind == 4 ? smoothstep(0.65, 0.95, core) : 0.0;
    } else {
        float outer = 1.0 - step, inside = below(radius, outer - max(details.y, step), step);
        cover = mix(1.0, details.w * (0.7 + 0.3 * radius * radius), inside);
        if (kind == 2)
            cover = max(cover, below(min(off.x, off.y), details.y * 0.5, step) * float(radius > 0.5) +
                                   below(radius, details.y * 1.3, step));
        cover *= below(radius, outer, step);
    }
    cover = min(cover, 1.0) * tint.a;
    result = vec4(shade * cover, kind == 4 ? cover * 0.4 : cover);
}
)";

// details: the width over the height; the filled share.
constexpr char bar_code[] = R"(
void main() {
    vec2 at = corner * vec2(details.x, 1.0);
    float pixel = fwidth(at.y);
    float edge = length(max(abs(at) - vec2(details.x, 1.0) + 0.7, 0.0)) - 0.7;
    float frame = clamp(-edge / pixel, 0.0, 1.0), border = min(max(0.28, pixel), 0.5);
    float filled = clamp((-edge - border) / pixel + 0.5, 0.0, 1.0) *
                   clamp(((details.y * 2.0 - 1.0) * (details.x - border) - at.x) / pixel + 0.5, 0.0, 1.0);
    result = mix(vec4(0.03, 0.04, 0.05, 0.78), vec4(tint.rgb * (0.92 + 0.16 * corner.y), 1.0), filled) * frame * tint.a;
}
)";

template <class Shape, class Visit>
void each_shown(const scene_view& view, Visit&& visit) {
    // The camera masks must share a bit with the lens. The visitor gets the drawn pose, the same
    // kind that the eye uses.
    view.world.each<Shape>([&](const Shape& each) {
        if (each.enabled && (each.cameras & view.lens.sees) && each.self().active())
            visit(each, each.self().drawn_pose());
    });
}

quad quad_of(const decal_view& decal, const pose& at) {
    // Only the yaw is taken, so a decal stays level when its object tilts.
    const quat turn = angle_axis(yaw_of(at.forward()), axis::up);
    // The edge is 0.22 wide in the world, given as a share of the half size: a half size of 2
    // gives 0.11. Below 1.1 the cap of 0.2 takes over, so small decals keep an inside.
    const vec2 half = decal.size / 2.f, edge = glm::min(0.22f / half, 0.2f);
    // The last number is the alpha inside. A ring decal has 1, so it is a filled disc that
    // mark_code thins to 0.7 at the middle.
    const vec4 details = decal.picture == decal_view::mark::square      ? vec4(square, edge, 0.3f)
                         : decal.picture == decal_view::mark::crosshair ? vec4(crosshair, edge, 0.14f)
                                                                        : vec4(ring, edge, 1);
    return {flat(at.position),
            turn * axis::right * half.x,
            turn * axis::forward * half.y,
            decal.tint,
            details,
            0.4f};
}

} // namespace

shape_pass::shape_pass() : marks(mark_code), bars(bar_code) {}

void shape_pass::draw_marks(const scene_view& view) {
    each_shown<decal_view>(view, [&](const decal_view& decal, const pose& at) {
        // Scorch marks are pictures, and go with the particles.
        if (decal.picture != decal_view::mark::scorch)
            marks.add(quad_of(decal, at));
    });
    each_shown<ring_view>(view, [&](const ring_view& each, const pose& at) {
        // The band lies half to each side of the radius: radius 5 and width 1 give an outer edge
        // of 5.5 and a share of 1 / 5.5, so it runs from 4.5 to 5.5.
        const float outer = each.radius + each.width / 2;
        // An outer edge of zero must not reach the division below.
        if (outer > 0 && view.volume.touches(at.position, outer))
            marks.add({at.position, axis::right * outer, axis::forward * outer, each.tint,
                       vec4(ring, vec2(each.width / outer), each.fill_alpha), 0.4f});
    });
    each_shown<line_view>(view, [&](const line_view& each, const pose& at) {
        const auto point = [&](std::size_t i) {
            return each.local ? at.position + at.rotation * each.points[i] : each.points[i];
        };
        // Each pair of neighbouring points makes one quad, so fewer than two points draw nothing.
        for (std::size_t i = 1; i < each.points.size(); ++i) {
            const vec3 half = (point(i) - point(i - 1)) / 2.f, middle = point(i) - half;
            // At right angles to both the segment and the sight line, so the flat quad turns its
            // broad side to the eye.
            const vec3 side = direction_of(glm::cross(half, view.towards_eye(middle)));
            // A beam's halo lies outside its width.
            marks.add({middle, side * each.width * (each.glows ? 1.5f : 0.5f), half, each.tint,
                       vec4(each.glows ? beam : line), 0.4f});
        }
    });
    marks.draw(view);
}

void shape_pass::draw_bars(const scene_view& view) {
    each_shown<bar_view>(view, [&](const bar_view& bar, const pose& at) {
        // The camera's own axes keep a bar parallel to the screen. The shader gets the width over
        // the height, 8 for a bar of 2 by 0.25, and measures in half heights so that its corners
        // stay round.
        if (view.volume.touches(at.position + bar.offset, bar.size.x))
            bars.add({at.position + bar.offset, view.right * bar.size.x / 2.f, view.up * bar.size.y / 2.f,
                      bar.tint, vec4(bar.size.x / bar.size.y, bar.fill, 0, 0)});
    });
    bars.draw(view);
}

std::vector<screen_label> shape_pass::place_labels(const scene_view& view) {
    std::vector<screen_label> placed;
    each_shown<label_view>(view, [&](const label_view& label, const pose& at) {
        const vec3 place = at.position + label.offset;
        const vec4 clip = view.to_clip * vec4(place, 1);
        // A w of zero or less lies at or behind the eye, where the division would mirror the label
        // into view. Six heights of radius keep a label whose middle is just off the screen.
        if (clip.w > 0 && !label.text.empty() && view.volume.touches(place, label.height * 6))
            placed.push_back({label.text, vec2(clip.x, -clip.y) / clip.w * 0.5f + 0.5f,
                              label.height * view.projection[1].y / clip.w / 2, label.tint});
    });
    return placed;
}

} // namespace vx
