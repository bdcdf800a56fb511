// The eyes of a ground unit, ship or helicopter: its contacts, what seeing them does, and its range ring.
#pragma once

#include <span>
#include <vector>

#include "core/messages.h"
#include "engine/scene.h"
#include "engine/space/space.h"

namespace vx {

class unit_radar {
public:
    enum class reveal {
        // To the unit's own team, with the health bar; aircraft slip back into the fog after 10 s.
        for_a_while,
        // On every copy, until something hides it again.
        for_good,
    };

    // The range is the setting under the owner's base key.
    unit_radar(strct_obj_base& owner, reveal manner);

    const float radar_range;

    // The living enemies in range, nearest first, until the next scan. All but missiles lose their protection
    // and super shield, are revealed, and are reported to the computer player that owns the unit.
    std::span<const contact> radar_view();

    void show_ring(bool on);

private:
    strct_obj_base& owner;
    const reveal manner;
    handle<object> my_ai, created_radar;
    std::vector<contact> contacts;
};

} // namespace vx
