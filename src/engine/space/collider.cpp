/*
 * Ties a collider to the grid of its world: it is entered on `awake`, refiled whenever its shape,
 * layer or pose changes, and taken out on `on_destroy`. Its object and all the parents above list
 * it too.
 */
#include "engine/space/collider.h"

#include "engine/space/geometry.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {

void collider::awake() {
    for (object* carrier = &self(); carrier; carrier = carrier->parent())
        carrier->colliders.push_back(this);
    world().space().insert(*this);
}

void collider::on_destroy() {
    for (object* carrier = &self(); carrier; carrier = carrier->parent())
        std::erase(carrier->colliders, this);
    world().space().remove(*this);
}

void collider::moved() {
    world().space().mark_moved(*this);
}

void collider::set_layer(layer_mask to) {
    on_layer = to;
    moved();
}

void collider::resize(vec3 size, vec3 new_center) {
    half_size = size / 2.f;
    center = new_center;
    moved();
}

box collider::world_box() const {
    // The centre is scaled before the pose turns and shifts it; a mirroring negative scale must
    // not make the half size negative.
    const pose at = self().world_pose();
    const vec3 scale = self().scale();
    return {at.point(center * scale), half_size * glm::abs(scale), at.rotation};
}

float collider::distance(vec3 to) const {
    return distance_to_shape(world_box(), round, to);
}

} // namespace vx
