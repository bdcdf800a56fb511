// The ground of a battle scene. Added to an object at the origin, it makes the navigation meshes and the
// colliders of land and sea at once, and the scenery too when the world is drawn. Flags, rigs and zones
// are not its business.
//
// Land is on `layer::ground` with the tag "blocker", over a sea bed without a tag; the sea's surface is on
// `layer::water` with the tag "waterobj".
#pragma once

#include "core/map/map_definition.h"
#include "engine/scene.h"

namespace vx {

// Hills, and everything outside the map's area, are blocked.
enum class surface { land, sea, blocked };

class battle_map final : public component {
public:
    explicit battle_map(map_definition definition);

    const map_definition& definition() const { return map; }

    surface surface_at(float x, float z) const;
    // Whether all of a footprint that reaches `half_size` from `center`, in x and z, is flat, dry land.
    bool can_build_on(vec3 center, vec2 half_size) const;

private:
    void awake() override;

    map_definition map;
};

} // namespace vx
