// The ghost of a building that follows a drag from the build bar: green where it may stand, and red where it
// may not. It also shows the build radius, and the docks for a navy yard.
#pragma once

#include "core/player/build_rules.h"

namespace vx {

class model_view;
struct decal_view;

class build_cursor final : public component {
public:
    build_cursor(pl_controller& player, const catalogue_entry& item);

    // Goes to a point of the ground, or to the dock there, and tests the place.
    void set_cursore_position(vec3 point);
    pose place() const { return marker->world_pose(); }
    object* ghost_holder() const { return marker; }
    bool can_use = false;

private:
    void awake() override;
    void add_guides();
    std::optional<pose> dock_for(vec3 point) const;

    pl_controller& player;
    const catalogue_entry& item;
    build_rules rules;
    model_view* ghost = nullptr;
    decal_view* plot = nullptr;
    // What moves with the finger; the guides stay.
    object* marker = nullptr;
};

} // namespace vx
