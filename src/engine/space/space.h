// Range and ray queries, all on one grid over the ground plane. Answers come in creation order,
// and leave out disabled colliders and inactive objects.
#pragma once

#include "engine/math.h"
#include "engine/space/collider.h"

namespace vx {

struct ray_hit {
    collider* shape = nullptr;
    vec3 point{};
    float distance = 0;

    explicit operator bool() const { return shape != nullptr; }
};

struct contact {
    collider* shape;
    // From the centre of the query to the shape.
    float distance;
    // Lower for older colliders.
    std::uint64_t serial;
};

class space {
public:
    enum class order { creation, nearest_first };

    space();
    ~space();

    // The nearest hit. A ray that starts inside a shape does not hit it.
    ray_hit raycast(const ray& along, float max_distance, layer_mask layers = layer::all);
    // These replace the contents of `found`; keep the vector to avoid allocating.
    void overlap_sphere(vec3 center, float radius, layer_mask layers, std::vector<contact>& found,
                        order by = order::creation);
    void overlap_box(const box& volume, layer_mask layers, std::vector<collider*>& found);

    // Calls `on_tap` of the object under the ray, the one it passes nearest the middle of for its size when
    // it passes several above the ground; false when there is none.
    bool tap(const ray& along, float max_distance = 2000);

private:
    friend class collider;
    struct grid;

    void insert(collider& shape);
    void remove(collider& shape);
    void mark_moved(collider& shape);
    void refresh();
    template <class Call>
    static void tell(object& listener, Call&& call);

    std::unique_ptr<grid> cells;
};

} // namespace vx
