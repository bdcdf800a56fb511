// Finds the models that a view needs and packs them by mesh, so that each mesh takes one draw call.
#pragma once

#include <unordered_map>

#include "desktop/gl/buffer.h"
#include "desktop/gl/texture.h"
#include "desktop/render/scene_view.h"

namespace vx {

class model_batches {
public:
    // An instance is a run of texels: four of colours, then three matrix rows for each part.
    static constexpr int color_texels = 4, texture_width = 1024;

    // Laid out in this order, so that what is seen and what casts a shadow are each one run.
    enum group { seen, seen_and_casting, casting, ghost, group_count };

    struct batch {
        explicit batch(const model_ptr& shown);

        std::weak_ptr<const model> source;
        gl::vertex_buffer mesh;
        int index_count, stride;
        vec3 center{};
        float radius = 0;
        bool is_ground = false;

        struct instance {
            const model_view* view;
            mat4 to_world;
        };
        std::array<std::vector<instance>, group_count> groups;
        std::array<int, group_count + 1> starts{}; // in texels
    };

    void gather(const scene_view& view);
    const std::vector<batch*>& in_use() const { return used; }
    void bind(int unit) const { instances.bind(unit); }

private:
    batch& batch_of(const model_ptr& shown);
    void sort_into_groups(const scene_view& view);
    void pack(const batch::instance& placed);
    void upload();

    std::unordered_map<const model*, batch> batches;
    std::vector<batch*> used;
    std::vector<vec4> texels;
    std::vector<mat4> parts;
    gl::texture instances;
};

} // namespace vx
