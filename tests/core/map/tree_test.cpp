/*
 * Puts a visitor of a given kind up against a tree and checks whether the tree falls; for a ground
 * unit the tree's own flag decides, for a building or a ship it does not.
 */
#include "core/map/scenery/tree.h"

#include <gtest/gtest.h>

#include "core/objects/uniq_id.h"
#include "engine/world.h"

namespace vx {
namespace {

TEST(tree, gives_way_only_to_the_kinds_that_fell_it) {
    const struct {
        unit_type visitor;
        bool destroy_by_ground_unit, falls;
    } cases[] = {
        {unit_type::building, false, true},
        {unit_type::ground_unit, true, true},
        {unit_type::ground_unit, false, false},
        {unit_type::navy, true, false},
    };
    for (const auto& each : cases) {
        world scene;
        // The handle turns empty when the tree is destroyed, so it can still be asked afterwards.
        const handle<tree> oak = scene.create("oak").add<tree>(1.f);
        oak->destroy_by_ground_unit = each.destroy_by_ground_unit;
        scene.create("visitor", {{2, 0, 0}}).add<collider>(vec3(3)).set_layer(layer::of(1, each.visitor));
        scene.run_for(3s);
        EXPECT_EQ(!oak, each.falls) << int(each.visitor);
    }
}

} // namespace
} // namespace vx
