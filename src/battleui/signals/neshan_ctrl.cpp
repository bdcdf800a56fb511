/*
 * Builds a map marker from three parts, a pin, a label and a ring, and moves the pin a little each
 * frame. The kind is held by reference, so it must outlive the marker, as the entries of
 * list_txt_pointer do.
 */
#include "battleui/signals/neshan_ctrl.h"

#include "battleui/signals/marker_kinds.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/shapes.h"

namespace vx {
namespace {

constexpr float radius = 3;

// The profile is turned around the upright axis in six flat sides: a point at the ground, widest
// at 0.9 from the axis at height 2.1, and a point again at 3.
model_ptr make_pin(color tint) {
    constexpr vec2 profile[] = {{0, 0}, {0.9f, 2.1f}, {0, 3}};
    mesh_builder shape;
    shape.pen.brush = {tint};
    shape.pen.faceted = true;
    shape.lathe(profile, 6);
    return std::make_shared<const model>(shape.finish("marker"));
}

} // namespace

void neshan_ctrl::awake() {
    pin = &self().create_child("pin");
    pin->add<model_view>(make_pin(kind.tint));

    auto& txt = self().add<label_view>();
    txt.text = kind.label;
    txt.offset = axis::up * 5.8f;
    txt.height = 1.2f;

    auto& ground = self().create_child("ring");
    ground.set_local_position(axis::up * 0.3f);
    auto& rim = ground.add<ring_view>();
    rim.radius = radius;
    rim.fill_alpha = 0.2f;
    rim.tint = kind.tint;
    // Gives the pin its pose at once, at height 0.7, so that it does not wait for the first
    // update.
    update(0);
}

// The height swings between 0.35 and 1.05, so the pin's top stays at 4.05 or lower, under the
// label at 5.8.
void neshan_ctrl::update(float dt) {
    age += dt;
    pin->set_local_pose({axis::up * (0.7f + 0.35f * std::sin(age * 4)), euler(0, age * 70, 0)});
}

} // namespace vx
