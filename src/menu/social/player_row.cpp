/*
 * Puts a player's name above the title of the rank that the xp reaches, in a column that grows, so
 * widgets added later stand after it.
 */
#include "menu/social/player_row.h"

#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/ui_menu.h"
#include "online/record/rank_table.h"

namespace vx {

using namespace ui;

player_row::player_row(const ui_menu& menu, std::string_view name, int xp, surface look) : chained(look) {
    const player_xp_strct& rank = menu.world().service<const rank_table>().rank_of(xp);
    arrange_as(flow::row).padding(10, 6);
    auto& words = add<column>().gap(0).grow();
    // Labels read colour tags, so the name is escaped to appear as typed.
    words.add<label>(escape(name)).named("txt_name").bold().may_elide();
    words.add<label>(rank.name, theme::caption).named("txt_daraje").muted().one_line();
}

} // namespace vx
