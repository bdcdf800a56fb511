/*
 * Stacks two bold, centred, shadowed labels in one column; only the first takes its size from the
 * caller.
 */
#include "match/game_title.h"

#include "engine/ui/label.h"

namespace vx {

game_title::game_title(float size) {
    arrange_as(ui::flow::column).justify(ui::align::center);
    add<ui::label>("زرمیتان", size).bold().centered().shadowed();
    add<ui::label>("V A N T O R I X", ui::theme::body).bold().centered().shadowed().tint(ui::theme::accent);
}

} // namespace vx
