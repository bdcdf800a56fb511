// Tests between shapes. A round shape is the sphere inside its box.
#pragma once

#include <optional>

#include "engine/math.h"

namespace vx {

bool boxes_overlap(const box& a, const box& b);
float distance_to_shape(const box& shape, bool round, vec3 to);
// How far along the ray it enters the shape; nothing when it misses or starts inside.
std::optional<float> ray_entry(const ray& along, const box& shape, bool round);
// Half the size of the upright box that just holds this one.
vec3 upright_half_size(const box& shape);

} // namespace vx
