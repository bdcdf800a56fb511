/*
 * Shows the decorations that fit the number of players. Calling set_ground again is possible at
 * any time, as it clears every set before it picks one.
 */
#include "battleui/ambience/ground_ctrl.h"

#include "core/safe_calculator.h"
#include "engine/world.h"
#include "match/server_base.h"

namespace vx {

// The layout is always the first; the stored number says so to whoever reads it.
void ground_ctrl::awake() {
    // Must come before set_ground, which reads the number back as its index.
    world().service<safeCalculator>().set_chksum("ground", 0, true);
    set_ground();
}

void ground_ctrl::set_ground() {
    // Runs ahead of the checks below, so an empty room or an index out of range shows nothing.
    for (const auto& each : all_ground)
        for (const auto* list : {&each.list_ground2v2, &each.list_ground4v4})
            for (const auto& item : *list)
                if (item)
                    item->set_active(false);
    const auto& players = sv.match.room.players;
    if (players.empty())
        return;
    const int index = int(world().service<safeCalculator>().GetFloat("ground", 0));
    if (index < 0 || index >= int(all_ground.size()))
        return;
    const auto& chosen = all_ground[index];
    // Any count but two, even a single player, takes the larger set.
    for (const auto& item : players.size() == 2 ? chosen.list_ground2v2 : chosen.list_ground4v4)
        if (item)
            item->set_active(true);
}

} // namespace vx
