/*
 * Turns solids into the vertices and triangles of one model. The simpler solids reduce to a prism
 * or a lathe, and these, like an extrusion, become rings of points for `loft`, which places them
 * by the pen's frame, settles their winding and emits the sides and two caps. Vertices take their
 * paint and part from the pen as they are added, so the pen must be set before a solid is drawn.
 * Everything gathers in `made` until `finish` hands it over and resets the builder.
 */
#include "engine/graphics/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace vx {
namespace {

// Faces that meet at less than about 38 degrees are shaded as one curved surface.
constexpr float smooth_cosine = 0.79f;
// Baked contact shading: a solid's sides darken to this at its foot.
constexpr float foot_shade = 0.76f;
// Compared with cross products, which measure twice a triangle's area.
constexpr float tiny_area = 1e-7f;

// Sums a fan of triangles from the first point. The result lies along the normal and is twice the
// area long: 2 for a unit square. In a concave ring, the parts of the fan that fall outside cancel
// out.
vec3 area_vector(const mesh_builder::ring& points) {
    vec3 sum{};
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        sum += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
    return sum;
}

// Moves every edge of an outline inwards.
std::vector<vec2> inset(const std::vector<vec2>& outline, float by) {
    const std::size_t count = outline.size();
    float area = 0;
    for (std::size_t i = 0; i < count; ++i)
        area += outline[i].x * outline[(i + 1) % count].y - outline[i].y * outline[(i + 1) % count].x;
    // The sign of the area tells which way the outline runs, so either winding finds its inner
    // side.
    const auto inwards = [&](vec2 from, vec2 to) {
        const vec2 along = to - from;
        return vec2(-along.y, along.x) * (area > 0 ? 1.f : -1.f) / std::max(glm::length(along), 1e-6f);
    };
    std::vector<vec2> moved;
    for (std::size_t i = 0; i < count; ++i) {
        const vec2 a = inwards(outline[(i + count - 1) % count], outline[i]);
        const vec2 b = inwards(outline[i], outline[(i + 1) % count]);
        // Slides the corner until both its edges have moved by `by`. At a right angle the dot
        // product is 0 and the corner moves by `by` along each normal; on a straight run it is 1,
        // which halves the doubled normal. The floor of 0.3 keeps a sharp corner from shooting far
        // off.
        moved.push_back(outline[i] + (a + b) * by / std::max(1 + glm::dot(a, b), 0.3f));
    }
    return moved;
}

} // namespace

void mesh_builder::box(vec3 size, const taper& top) {
    const float x = size.x / 2, z = size.z / 2, cut = top.bevel * 1.2f;
    if (top.bevel <= 0)
        return prism(std::array<vec2, 4>{{{x, z}, {x, -z}, {-x, -z}, {-x, z}}}, size.y, top);
    prism(std::array<vec2, 8>{{{x - cut, z},
                               {x, z - cut},
                               {x, cut - z},
                               {x - cut, -z},
                               {cut - x, -z},
                               {-x, cut - z},
                               {-x, z - cut},
                               {cut - x, z}}},
          size.y, top);
}

void mesh_builder::prism(std::span<const vec2> outline, float height, const taper& top) {
    const auto level = [&](float y, float narrower) {
        const float share = height > 0 ? y / height : 0;
        std::vector<vec2> scaled;
        for (const vec2 point : outline)
            scaled.push_back(point * glm::mix(vec2(1), top.scale, share) + vec2(0, top.lean * share));
        ring points;
        for (const vec2 point : narrower > 0 ? inset(scaled, narrower) : scaled)
            points.push_back({point.x, y, point.y});
        return points;
    };
    // With height 2 and bevel 0.2, the rings lie at 0, 1.8 and 2, and the last is drawn in by 0.2.
    std::vector<ring> rings{level(0, 0)};
    if (top.bevel > 0)
        rings.push_back(level(height - top.bevel, 0));
    rings.push_back(level(height, top.bevel));
    // Set for this loft alone, so that shallow edges of the outline stay sharp whatever the
    // caller's pen says.
    const bool was_faceted = std::exchange(pen.faceted, true);
    loft(std::move(rings));
    pen.faceted = was_faceted;
}

void mesh_builder::lathe(std::span<const vec2> profile, int sides) {
    std::vector<ring> rings(profile.size());
    for (int side = 0; side < sides; ++side) {
        // Half a step round, so that an even number of sides has flats on the axes.
        const float angle = glm::radians(360.f) * (float(side) + 0.5f) / float(sides);
        const float sine = std::sin(angle), cosine = std::cos(angle);
        // Point i of the profile goes to ring i. A radius of 0 folds the ring to a point, whose
        // empty faces and cap `loft` leaves out.
        for (std::size_t i = 0; i < profile.size(); ++i)
            rings[i].push_back({profile[i].x * sine, profile[i].y, profile[i].x * cosine});
    }
    loft(std::move(rings));
}

void mesh_builder::cylinder(float radius, float height, int sides, float top_radius) {
    lathe(std::array<vec2, 2>{{{radius, 0}, {top_radius, height}}}, sides);
}

void mesh_builder::ball(vec3 radii, int sides) {
    const int bands = std::max(sides / 2, 2);
    std::vector<vec2> profile;
    for (int band = 0; band <= bands; ++band) {
        const float angle = glm::radians(180.f) * float(band) / float(bands);
        // The poles get an exact 0, which a rounded sine of 180 degrees need not give. With 8
        // sides there are 4 bands, hence 5 rings.
        profile.push_back({band % bands == 0 ? 0 : std::sin(angle), -std::cos(angle)});
    }
    const mat4 before = pen.frame;
    pen.move({}, radii);
    lathe(profile, sides);
    pen.frame = before;
}

void mesh_builder::extrusion(std::span<const vec2> outline, float width, float top_scale) {
    const auto [lowest, highest] = std::ranges::minmax(outline, {}, [](vec2 point) { return point.y; });
    std::vector<ring> rings(2);
    for (const vec2 point : outline) {
        // At width 2 and `top_scale` 0.5, x is 1 at the lowest point and 0.5 at the highest. The
        // floor avoids dividing by zero for a flat outline.
        const float share = (point.y - lowest.y) / std::max(highest.y - lowest.y, 1e-6f);
        const float x = width / 2 * glm::mix(1.f, top_scale, share);
        rings[0].push_back({-x, point.y, point.x});
        rings[1].push_back({x, point.y, point.x});
    }
    loft(std::move(rings));
}

void mesh_builder::rod(vec3 from, vec3 to, float radius, int sides) {
    const mat4 before = pen.frame;
    // A cylinder grows along y; the quarter turn lays it along z, which `look_rotation` then
    // points at the far end.
    pen.move({from, look_rotation(to - from) * euler(90, 0, 0)});
    cylinder(radius, glm::distance(from, to), sides, radius);
    pen.frame = before;
}

void mesh_builder::loft(std::vector<ring> rings) {
    if (rings.size() < 2 || rings[0].size() < 3)
        return;
    // Every ring must have as many points as the first, because `around` indexes them all.
    const int bands = int(rings.size()) - 1, around = int(rings[0].size());
    vec2 heights{1e9f, -1e9f};
    for (auto& points : rings)
        for (vec3& point : points) {
            // From here on the points are in the model's space, so the bounds and the shading
            // heights include the frame.
            point = pen.frame * vec4(point, 1);
            heights = {std::min(heights.x, point.y), std::max(heights.y, point.y)};
            if (pen.solid) {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        }

    const auto corners = [&](int band, int at) {
        const int next = (at + 1) % around;
        return std::array{rings[band][at], rings[band][next], rings[band + 1][next], rings[band + 1][at]};
    };
    // The cross product of a quad's diagonals is twice its area vector, the same scale as
    // `area_vector`.
    const auto face_area = [](const std::array<vec3, 4>& c) { return glm::cross(c[2] - c[0], c[3] - c[1]); };

    // A skin that is inside out encloses a negative volume.
    const vec3 origin = rings[0][0];
    // The origin lies on the first ring, so the cap there, if flat, would add nothing and is left
    // out. Only the sign of the sum is used; a mirroring frame flips it just as a reversed outline
    // does.
    float volume = glm::dot(rings.back()[0] - origin, area_vector(rings.back()));
    for (int band = 0; band < bands; ++band)
        for (int at = 0; at < around; ++at) {
            const auto c = corners(band, at);
            volume += glm::dot((c[0] + c[1] + c[2] + c[3]) / 4.f - origin, face_area(c));
        }
    // All rings are reversed alike, so their points still pair up while each face turns over.
    if (volume < 0)
        for (auto& points : rings)
            std::ranges::reverse(points);

    std::vector<vec3> normals;
    for (int band = 0; band < bands; ++band)
        for (int at = 0; at < around; ++at) {
            const vec3 area = face_area(corners(band, at));
            // A collapsed face gets a zero normal, which skips it below and fails the angle test
            // when its neighbours are blended.
            normals.push_back(glm::length(area) > tiny_area ? glm::normalize(area) : vec3(0));
        }
    const auto corner_normal = [&](vec3 own, int level, int at) {
        if (pen.faceted)
            return own;
        // Blends the faces around this corner, four at most. The face's own normal passes the
        // test, so the sum cannot be zero.
        vec3 sum{};
        for (int band = std::max(level - 1, 0); band <= std::min(level, bands - 1); ++band)
            for (const int side : {at + around - 1, at})
                if (const vec3 other = normals[band * around + side % around];
                    glm::dot(other, own) > smooth_cosine)
                    sum += other;
        return glm::normalize(sum);
    };

    for (int band = 0; band < bands; ++band)
        for (int at = 0; at < around; ++at) {
            const vec3 own = normals[band * around + at];
            if (own == vec3(0))
                continue;
            const auto c = corners(band, at);
            const auto first = std::uint32_t(made.mesh.vertices.size());
            // Faces share no vertices, since their normals may differ at the same point. Corners 0
            // and 1 lie on this band's first ring, 2 and 3 on its second, hence `i / 2`.
            for (int i = 0; i < 4; ++i)
                add_vertex(c[i], corner_normal(own, band + i / 2, at + (i == 1 || i == 2)), heights);
            // Where one edge has shrunk to a point, as at a ball's pole, only one of the two
            // triangles has an area.
            for (const std::uint32_t i : {1u, 2u})
                if (glm::length(glm::cross(c[i] - c[0], c[i + 1] - c[0])) > tiny_area)
                    made.mesh.indices.insert(made.mesh.indices.end(), {first, first + i, first + i + 1});
        }
    // The first ring's outside faces away from the last one's, so its cap is wound in reverse.
    add_cap(rings.front(), true, heights);
    add_cap(rings.back(), false, heights);
}

// Clips ears, so that the ring may be concave.
void mesh_builder::add_cap(const ring& given, bool reversed, vec2 heights) {
    const ring points = reversed ? ring(given.rbegin(), given.rend()) : given;
    const vec3 area = area_vector(points);
    if (glm::length(area) < tiny_area * 100)
        return;
    const vec3 normal = glm::normalize(area);
    const auto first = std::uint32_t(made.mesh.vertices.size());
    for (const vec3 point : points)
        add_vertex(point, normal, heights);

    // Twice the signed area of a triangle, seen against the normal: positive where the outline
    // bends outwards, negative at a notch.
    const auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return glm::dot(glm::cross(points[b] - points[a], points[c] - points[a]), normal);
    };
    std::vector<std::uint32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0u);
    // Cuts off one corner at a time: a square 0, 1, 2, 3 gives 0, 1, 2 and then 0, 2, 3. `misses`
    // counts corners refused in a row, so an outline with no ear left ends the loop after one full
    // round.
    for (std::size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size(); at %= left.size()) {
        const std::size_t middle = (at + 1) % left.size();
        const std::uint32_t a = left[at], b = left[middle], c = left[(at + 2) % left.size()];
        const auto inside = [&](std::uint32_t p) {
            // A point on the new edge from c to a blocks the cut, while one on the two existing
            // edges does not.
            return p != a && p != b && p != c && turn(a, b, p) > tiny_area && turn(b, c, p) > tiny_area &&
                   turn(c, a, p) > -tiny_area;
        };
        if (turn(a, b, c) < -tiny_area || std::ranges::any_of(left, inside)) {
            ++at, ++misses;
            continue;
        }
        // A middle point on a straight line gives no triangle, but is still removed so that the
        // clipping can go on.
        if (turn(a, b, c) > tiny_area)
            made.mesh.indices.insert(made.mesh.indices.end(), {first + a, first + b, first + c});
        left.erase(left.begin() + std::ptrdiff_t(middle));
        misses = 0;
    }
}

void mesh_builder::add_vertex(vec3 position, vec3 normal, vec2 heights) {
    float shade = 1;
    if (const float tall = heights.y - heights.x; tall > 0.2f && pen.brush.paint != paint::glow) {
        // Depth runs from 0 at the top to 1 at the foot and fades as the face turns upwards. An
        // upright side is thus shaded 0.76 at its foot and 0.88 halfway up.
        const float depth = (heights.y - position.y) / tall * (1 - std::max(normal.y, 0.f));
        shade = glm::mix(1.f, foot_shade, depth);
    }
    const vec4 tint = glm::clamp(pen.brush.tint * vec4(vec3(shade), 1), 0.f, 1.f) * 255.f + 0.5f;
    made.mesh.vertices.push_back(
        {position,
         normal,
         {std::uint8_t(tint.r), std::uint8_t(tint.g), std::uint8_t(tint.b), std::uint8_t(tint.a)},
         pen.brush.paint,
         std::uint8_t(pen.part)});
}

// The pen stays on its present part; set `pen.part` to the returned index to draw into the new
// one. The body is already there, so the first index is 1.
int mesh_builder::add_part(std::string name) {
    made.parts.push_back({std::move(name), pen.part, vec3(pen.frame[3])});
    return int(made.parts.size()) - 1;
}

void mesh_builder::add_anchor(std::string name) {
    made.anchors.push_back(
        {std::move(name), pen.part, {pen.frame[3], look_rotation(pen.frame[2], direction_of(pen.frame[1]))}});
}

void mesh_builder::add_track(std::string_view animation, float length, bool loops,
                             model_animation::track track) {
    auto found = std::ranges::find(made.animations, animation, &model_animation::name);
    if (found == made.animations.end())
        found = made.animations.insert(found, {std::string(animation), length, loops});
    // The longest length given wins, but `loops` counts only in the call that creates the
    // animation.
    found->length = std::max(found->length, length);
    found->tracks.push_back(std::move(track));
}

model mesh_builder::finish(std::string id) {
    made.id = std::move(id);
    // Without any solid point, low is still above high and the bounds keep their default.
    // Otherwise they are a centre and half sizes.
    if (low.x <= high.x)
        made.bounds = {(low + high) / 2.f, (high - low) / 2.f};
    model done = std::move(made);
    *this = {};
    return done;
}

} // namespace vx
