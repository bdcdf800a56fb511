/*
 * Culls a view's models, groups them by mesh and writes their instances into one float texture for
 * the vertex shaders. gather fixes the order: empty the old groups, drop the batches of dead
 * models, sort, pack, upload. Batches keep their meshes from view to view, but groups, starts and
 * texels are rebuilt, so in_use speaks for the last gathered view alone.
 */
#include "desktop/render/model_batches.h"

#include <algorithm>
#include <bit>

#include "desktop/render/renderer.h"
#include "engine/world.h"

namespace vx {

// The source is held weakly, so a batch does not keep its model alive. The attributes stand in the
// order of the shaders' locations, 0 to 3. A model of 5 parts has a stride of 4 + 3 * 5 = 19
// texels.
model_batches::batch::batch(const model_ptr& shown)
    : source(shown), mesh(sizeof(vertex), {{3, offsetof(vertex, position)},
                                           {3, offsetof(vertex, normal)},
                                           {4, offsetof(vertex, rgba), gl::attribute::type::unit_bytes},
                                           {2, offsetof(vertex, paint), gl::attribute::type::bytes}}),
      index_count(int(shown->mesh.indices.size())), stride(color_texels + 3 * int(shown->parts.size())) {
    mesh.upload(shown->mesh.vertices, false);
    mesh.upload_indices(shown->mesh.indices);

    // The box starts inside out, so that the first vertex sets both corners. A single terrain
    // vertex makes the whole mesh ground.
    vec3 low(1e9f), high(-1e9f);
    for (const vertex& each : shown->mesh.vertices) {
        low = glm::min(low, each.position);
        high = glm::max(high, each.position);
        is_ground = is_ground || each.paint == paint::terrain;
    }
    center = (low + high) / 2.f;
    // Turrets and launch rails swing out of the box that holds them at rest.
    radius = glm::distance(low, high) / 2 * (shown->parts.size() > 1 ? 1.4f : 1.f);
}

// The mesh is uploaded only for a new address. The map's elements stay put as it grows, so used
// can hold pointers to them.
model_batches::batch& model_batches::batch_of(const model_ptr& shown) {
    return batches.try_emplace(shown.get(), shown).first->second;
}

void model_batches::gather(const scene_view& view) {
    const auto began = std::chrono::steady_clock::now();
    // This must come before the erasing, which may destroy batches that used still points to.
    for (batch* each : used)
        for (auto& list : each->groups)
            list.clear();
    used.clear();
    // First, because a new model may have the address of one that has gone.
    std::erase_if(batches, [](const auto& each) { return each.second.source.expired(); });

    sort_into_groups(view);
    texels.clear();
    for (batch* each : used) {
        for (int group = 0; group < group_count; ++group) {
            // With a stride of 7, two seen and one seen_and_casting, a batch that begins at 0 gets
            // the starts 0, 14, 21, 21, 21.
            each->starts[group] = int(texels.size());
            for (const auto& placed : each->groups[group])
                pack(placed);
            view.figures.instances += int(each->groups[group].size());
        }
        each->starts[group_count] = int(texels.size());
    }
    view.figures.prepare_ms += seconds(std::chrono::steady_clock::now() - began).count() * 1000;
    upload();
}

void model_batches::sort_into_groups(const scene_view& view) {
    const frustum sun_volume(view.to_shadow.value_or(mat4(1)));
    view.world.each<model_view>([&](const model_view& each) {
        if (!(each.cameras & view.lens.sees) || !each.visible || !each.enabled || each.tint.a <= 0 ||
            !each.self().active() || each.model().mesh.indices.empty())
            return;
        batch& into = batch_of(each.shared_model());
        const auto [at, scale] = each.self().drawn_pose_and_scale();
        const vec3 center = at.point(into.center * scale);
        // The largest scale keeps the sphere around a model that is stretched unevenly.
        const float radius = into.radius * std::max({scale.x, scale.y, scale.z});

        const bool solid = each.tint.a >= 1, in_sight = view.volume.touches(center, radius);
        // A model out of sight may still throw its shadow into view. Without to_shadow this is
        // false before sun_volume is asked.
        const bool casts = solid && each.casts_shadow && view.to_shadow && sun_volume.touches(center, radius);
        if (!in_sight && !casts)
            return;
        // The groups were emptied by gather, so all empty means that the batch is not in used yet.
        if (std::all_of(into.groups.begin(), into.groups.end(), [](auto& list) { return list.empty(); }))
            used.push_back(&into);
        const group kind = !solid ? ghost : !casts ? seen : in_sight ? seen_and_casting : casting;
        into.groups[kind].push_back({&each, to_matrix(at, scale)});
    });
}

void model_batches::pack(const batch::instance& placed) {
    const model_view& view = *placed.view;
    parts.resize(view.model().parts.size());
    view.part_matrices(parts);

    texels.resize(texels.size() + color_texels + 3 * parts.size());
    // Found from the back after the resize, which may have moved the memory.
    vec4* out = &texels.back() + 1 - color_texels - 3 * parts.size();
    *out++ = vec4(vec3(view.skin.primary), float(view.skin.pattern));
    *out++ = vec4(vec3(view.skin.secondary), view.darkness);
    *out++ = view.trim;
    *out++ = view.tint;
    for (const mat4& part : parts) {
        // The fourth row is 0, 0, 0, 1 for such matrices and is left out; the shader transposes
        // the three rows back.
        const mat4 whole = placed.to_world * part;
        for (int row = 0; row < 3; ++row)
            *out++ = {whole[0][row], whole[1][row], whole[2][row], whole[3][row]};
    }
}

void model_batches::upload() {
    // Whole rows are written, hence the padding: 3000 texels take 3 rows, and none still take one.
    const int rows = int(texels.size()) / texture_width + 1;
    texels.resize(std::size_t(rows) * texture_width);
    // Heights are powers of two and do not shrink, so that small growth seldom needs a new
    // texture: 5 rows make 8.
    if (rows > instances.size().y)
        instances = gl::texture({texture_width, int(std::bit_ceil(unsigned(rows)))}, gl::format::floats);
    instances.write({0, 0}, {texture_width, rows}, texels.data());
}

} // namespace vx
