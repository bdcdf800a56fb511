// The marker of a building that follows a drag from the build bar: green where it may stand, and red where it
// may not. A navy yard's marker snaps to the player's docks.
#pragma once

#include "core/player/build_rules.h"

namespace vx {

class model_view;
struct decal_view;

class build_cursor final : public component {
public:
    build_cursor(pl_controller& player, const catalogue_entry& item, tractor_cache& vehicles,
                 bool debug_mode);

    void set_cursore_position(vec3 point);
    // Tests the marker's place and tints it.
    void check_near_flag();
    // Where the placement goes: the marker for a navy yard; the touched ground, unturned, for the rest.
    pose place() const;
    object* ghost_holder() const { return marker; }
    bool can_use = false;
    bool its_in_sea = false;

private:
    void awake() override;

    pl_controller& player;
    const catalogue_entry& item;
    build_rules rules;
    model_view* ghost = nullptr;
    decal_view* plot = nullptr;
    object* marker = nullptr;
    vec3 touched{};
};

} // namespace vx
