/*
 * Fills a scrolling list with tiles and sends both taps and arrow steps to one callback as a tile
 * index. fill makes the tiles through add_tile and dress, then marks the chosen one. A tap or a
 * step does not move the mark by itself: the owner has to answer the callback with mark or fill,
 * or the arrows go on from the old tile.
 */
#include "menu/armory/item_list.h"

#include <algorithm>

#include "engine/ui/ui.h"

namespace vx {

using namespace ui;

item_list::item_list(std::string list_name, scrolling direction, std::string title,
                     std::function<void(int)> on_choose)
    : on_choose(std::move(on_choose)) {
    const auto add_arrow = [&](widget& to, int by, const char* symbol) {
        to.add<button>((by > 0 ? "next_" : "prev_") + list_name, "", [this, by] { step(by); })
            .icon(symbol, 20)
            .quiet();
    };
    named(list_name);
    if (direction == scrolling::vertical) {
        auto& top = arrange_as(flow::column).width(232).add<row>().gap(0);
        top.add<label>(std::move(title), 18).bold().muted().one_line().grow();
        add_arrow(top, -1, "up");
        add_arrow(top, 1, "down");
        tiles = &add<scroll>().grow().gap(6);
    } else {
        // In a horizontal list the previous arrow comes first and points right, since Persian runs
        // from right to left.
        add_arrow(arrange_as(flow::row), -1, "right");
        tiles = &add<scroll>(direction).grow().gap(6);
        add_arrow(*this, 1, "left");
    }
}

void item_list::fill(const std::vector<item_tile>& looks, int chosen) {
    // Read before clear() takes away the tiles that were scrolled. It is restored before mark(),
    // which may scroll further to bring the chosen tile into view.
    const float position = chosen < 0 ? 0 : tiles->position();
    tiles->clear();
    for (const item_tile& look : looks)
        dress(add_tile(), look);
    visible(!looks.empty());
    tiles->scroll_to(position);
    mark(chosen);
}

button& item_list::add_tile() {
    // The count so far becomes the tile's index, name and callback argument. They stay in step
    // because tiles are added at the end and removed all together.
    const int index = int(tiles->children().size());
    return tiles->add<button>(name + '_' + std::to_string(index), "", [this, index] { on_choose(index); });
}

button& item_list::tile(int index) const {
    // The cast holds because add_tile, which makes buttons, is what puts children into this
    // scroll.
    return static_cast<button&>(*tiles->children().at(index));
}

void item_list::dress(button& tile, const item_tile& look) const {
    // Upright describes the list, not the tile: a vertical list has low tiles with the words
    // beside the picture, a horizontal one has the words underneath.
    const bool upright = tiles->axis() == 1;
    tile.locked(look.locked).align_items(align::stretch).padding(6, 4);
    if (upright)
        tile.height(64);
    else
        tile.arrange_as(flow::column).height(92).min_size(116, 0).gap(0);

    auto& picture = tile.add<stack>();
    upright ? picture.width(76) : picture.grow();
    // The model must not be null and the skin must be one of its own, as neither is checked here;
    // the inset may be null.
    picture.add<model_picture>(look.model).skin(look.model->skins[look.skin]).trim(look.trim);
    if (look.inset)
        picture.add<model_picture>(look.inset).trim(look.trim).size(40, 22).anchored(anchor::bottom_left);
    if (!look.stock.empty()) {
        auto& badge = picture.add<panel>(surface::well).anchored(anchor::top_right).padding(6, 0).radius(8);
        badge.add<label>(look.stock, 15).named("txt_count").bold().tint(theme::accent).one_line();
    }
    if (look.is_new)
        picture.add<image>(theme::danger, 6).named("alert").size(12).anchored(anchor::top_right);

    // Without a caption the detail is left out too, and the tile is a picture alone.
    if (look.caption.empty())
        return;
    auto& words = tile.add<column>().gap(0).justify(align::center).grow(upright ? 1 : 0);
    words.add<label>(escape(look.caption), upright ? 17 : 14)
        .bold()
        .one_line()
        .text_align(upright ? align::start : align::center);
    if (!look.detail.empty())
        words.add<label>(escape(look.detail), 14).muted().may_elide();
}

void item_list::mark(int chosen) {
    const auto& all = tiles->children();
    // A number that no tile carries marks none, and the arrows then start from the first.
    selected = chosen >= 0 && chosen < int(all.size()) ? chosen : -1;
    for (int index = 0; index < int(all.size()); ++index)
        tile(index).selected(index == chosen);
    if (chosen >= 0 && chosen < int(all.size()) && shown())
        tiles->reveal(*all[chosen]);
}

// From the index, or else from the marked entry or the first when none is marked; an index that no tile
// carries chooses nothing.
void item_list::step(int by) {
    const int count = cycle > 0 ? cycle : int(tiles->children().size());
    if (count == 0 || !stepping)
        return;
    const int from = index ? *index : std::max(selected, 0);
    // Goes round at both ends. With a count of 3, a step forward from 2 gives 0, and a step back
    // from 0 gives 3 - 1 = 2.
    const int to = by > 0 ? (from + 1 < count ? from + 1 : 0) : (from > 0 ? from : count) - 1;
    if (index)
        *index = to;
    // `cycle` may exceed the number of tiles. With a cycle of 3 and two tiles, a step from 1 moves
    // the index to 2 but chooses nothing, and the next step forward returns to 0.
    if (to < count)
        on_choose(to);
}

} // namespace vx
