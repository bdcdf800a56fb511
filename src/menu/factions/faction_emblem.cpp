/*
 * Keeps a symbol and a tint for one faction and paints them as a shaded disc with a pale icon
 * inside.
 */
#include "menu/factions/faction_emblem.h"

#include "engine/ui/draw_list.h"
#include "menu/factions/faction_table.h"

namespace vx {

using namespace ui;

faction_emblem::faction_emblem(const strct_country_item* shown, float side) {
    size(side);
    faction(shown);
}

faction_emblem& faction_emblem::faction(const strct_country_item* shown) {
    symbol = shown ? shown->emblem : "help";
    tint = shown ? shown->tint : theme::muted;
    return *this;
}

void faction_emblem::draw(draw_list& out) const {
    // Half the width as radius makes a disc, since the constructor sets equal sides.
    out.box(area, {.fill = theme::shaded(tint, 0.45f),
                   .fill_bottom = theme::shaded(tint, 0.2f),
                   .radius = area.width() / 2,
                   .border = 2,
                   .border_color = tint});
    // At a side of 44 the inset is about 8.4, which leaves 27 for the icon.
    out.icon(area.inset(area.width() * 0.19f), symbol, glm::mix(tint, theme::white, 0.6f));
}

} // namespace vx
