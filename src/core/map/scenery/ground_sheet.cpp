/*
 * Gathers coloured points and triangles in one mesh, then turns it into a child object. Points
 * come first, because join takes the indices that add_point returns. Showing moves the mesh out,
 * so the same sheet can be filled again from index 0.
 */
#include "core/map/scenery/ground_sheet.h"

namespace vx {

std::uint32_t ground_sheet::add_point(vec3 position, color tint, vec3 normal) {
    // The added half rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
    const glm::u8vec4 bytes(glm::clamp(tint, 0.f, 1.f) * 255.f + 0.5f);
    mesh.vertices.push_back({position, normal, {bytes.r, bytes.g, bytes.b, 255}, paint::terrain});
    return std::uint32_t(mesh.vertices.size() - 1);
}

void ground_sheet::join(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const vec3 origin = mesh.vertices[a].position;
    // A negative y means that the triangle faces down, and swapping two corners turns it over.
    if (glm::cross(mesh.vertices[b].position - origin, mesh.vertices[c].position - origin).y < 0)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void ground_sheet::add_facet(vec3 a, vec3 b, vec3 c, color tint) {
    vec3 normal = direction_of(glm::cross(b - a, c - a));
    if (normal.y < 0)
        normal = -normal;
    // The corners are never shared, since each facet needs its own normal.
    const auto first = add_point(a, tint, normal);
    add_point(b, tint, normal);
    add_point(c, tint, normal);
    join(first, first + 1, first + 2);
}

void ground_sheet::add_quad(vec3 a, vec3 b, vec3 c, vec3 d, color tint) {
    add_facet(a, b, c, tint);
    add_facet(a, c, d, tint);
}

void ground_sheet::add_blade(vec3 left, vec3 right, vec3 tip, color root_tint, color tip_tint) {
    const auto first = add_point(left, root_tint);
    add_point(right, root_tint);
    add_point(tip, tip_tint);
    // Both windings are written directly, as join would turn a leaning pair to the same side.
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 1});
}

void ground_sheet::show(object& parent, view_mask cameras, bool casts_shadow) {
    if (mesh.indices.empty())
        return;
    auto made = std::make_shared<model>(model{"ground", std::exchange(mesh, {})});
    auto& view = parent.create_child("ground").add<model_view>(std::move(made));
    view.cameras = cameras;
    view.casts_shadow = casts_shadow;
}

} // namespace vx
