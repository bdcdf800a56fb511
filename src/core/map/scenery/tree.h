// A tree, bush or stone that gives way to buildings and vehicles. It is looks alone, so it has no collider
// that a tap or a weapon could meet.
#pragma once

#include "engine/scene.h"

namespace vx {

class tree final : public component {
public:
    explicit tree(float radius) : radius(radius) {}

    bool destroy_by_building = true, destroy_by_ground_unit = true;

private:
    void start() override;
    routine stand_until_touched();

    float radius;
};

} // namespace vx
