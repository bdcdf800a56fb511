/*
 * Lays out one player's plate from the match state as it is at construction; nothing here follows
 * later changes.
 */
#include "battleui/hud/slot_pl_view_in_battle.h"

#include "battleui/hud/hud_style.h"
#include "core/match_state.h"
#include "engine/ui/ui.h"

namespace vx {

slot_pl_view_in_battle::slot_pl_view_in_battle(const match_state& match, int slot) {
    // The slot must be a valid index into the room's players. It counts from 0 in the widget's
    // name, while the plate shows it from 1: slot 0 reads "1".
    const player_model& player = match.room.players[slot];
    named("player_" + std::to_string(slot)).gap(hud::gap);

    auto& plate = add<ui::panel>().fill(ui::theme::faded(ui::theme::panel, 0.75f)).radius(8);
    plate.arrange_as(ui::flow::row).size(176, 30).padding(6, 0).gap(hud::gap).touchable = false;
    plate.add<ui::image>(team_color(team_index(player.teamtag)), 2).size(4, 20);
    plate.add<ui::label>(std::to_string(slot + 1), ui::theme::caption).muted().bold();
    plate.add<ui::label>(ui::escape(player.name), ui::theme::caption).bold().may_elide().grow();
    plate.add<ui::icon>("flag", 20, player_color(slot));
}

} // namespace vx
