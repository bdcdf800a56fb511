/*
 * Looks at intervals for a building or ground unit near the object, and destroys the object at the
 * first touch.
 */
#include "core/map/scenery/tree.h"

#include "core/objects/uniq_id.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {

void tree::start() {
    run(stand_until_touched());
}

routine tree::stand_until_touched() {
    constexpr seconds look_period = 0.3s;
    // Read once as the routine begins, so later changes to the flags have no effect.
    const layer_mask fellers = (destroy_by_building ? layer::of_kind(unit_type::building) : 0) |
                               (destroy_by_ground_unit ? layer::of_kind(unit_type::ground_unit) : 0);
    std::vector<contact> touching;
    // A random first wait spreads the looks of many trees over different frames.
    co_await wait(look_period * world().cosmetic.value());
    while (touching.empty()) {
        co_await wait(look_period);
        world().space().overlap_sphere(position() + axis::up * 0.5f, radius, fellers, touching);
    }

    self().destroy();
}

} // namespace vx
