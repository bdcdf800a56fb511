// The shape that an object has for rays, overlaps and taps.
#pragma once

#include "engine/scene.h"

namespace vx {

// Layers are bits, so that a query can name several.
using layer_mask = std::uint32_t;
namespace layer {
inline constexpr layer_mask standard = 1, ground = 2, water = 4, all = ~0u;
// The game numbers its own layers from here.
inline constexpr layer_mask first_free = 1 << 8;
} // namespace layer

class collider final : public component {
public:
    // A box in the object's own space.
    explicit collider(vec3 size, vec3 center = {}) : center(center), half_size(size / 2.f) {}
    explicit collider(float radius, vec3 center = {}) : center(center), half_size(radius), round(true) {}

    // Must point to text that lasts, such as a literal: "Tank", "waterobj", "blocker".
    std::string_view tag;
    // The component that the game reaches a found collider's object by, to spare it a search.
    component* user = nullptr;

    layer_mask layer() const { return on_layer; }
    void set_layer(layer_mask to);

    void resize(vec3 size, vec3 new_center);
    // In the object's own space, before any scale.
    vec3 local_half_size() const { return half_size; }
    box world_box() const;
    // From the point to the nearest part of the shape; 0 inside.
    float distance(vec3 to) const;

private:
    friend class object;
    friend class space;

    void awake() override;
    void on_destroy() override;
    void moved();

    vec3 center, half_size;
    bool round = false;
    layer_mask on_layer = layer::standard;
    std::uint32_t slot = 0;
};

} // namespace vx
