/*
 * Lays out the tile and turns a drag on it into calls of aim and release, which the derived class
 * supplies. Each position of the finger becomes a ray into the world before it is passed on.
 * Whatever marker stands in `cursor` is cleared here, after the touch ends or once the tile cannot
 * be used.
 */
#include "battleui/cards/command_tile.h"

#include "battleui/camera/cam_mngr.h"
#include "battleui/camera/minimap.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/camera.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr color color_enable = theme::white, color_disable = rgb(0x8c8c8c, 0.75f);

} // namespace

command_tile::command_tile(ui_mngr& hud, std::string name, std::string_view title)
    : button(std::move(name)), hud(hud), myplctrl(*hud.myplctrl) {
    arrange_as(ui::flow::column)
        .align_items(ui::align::stretch)
        .size(tile_size.x, tile_size.y)
        .padding(3)
        .gap(0);
    img_item = &add<ui::stack>().grow().add<ui::stack>();
    add<ui::label>(std::string(title), 14).one_line().centered().height(21);
    txt_cost = &add<ui::label>("", theme::caption).bold().one_line().centered().height(21);
}

void command_tile::allow_drags() {
    // A drop on the minimap is one on the place that it shows there.
    const auto sight = [this](const pointer& finger) {
        if (const auto from_above = hud.MiniMap ? hud.MiniMap->sight_at(finger.position) : std::nullopt)
            return *from_above;
        return hud.cam->cam().screen_ray(finger.position);
    };
    on_drag = [=, this](const pointer& finger) { aim(sight(finger)); };
    on_drag_end = [=, this](const pointer& finger) {
        // Aims once more where the finger was lifted, so that release works with the last position
        // and not that of the step before.
        aim(sight(finger));
        release();
    };
    on_up = [this](const pointer&) { run(clear_up()); };
}

// A touch that the system takes away has no end of its drag.
routine command_tile::clear_up() {
    // The frame's wait leaves the end of a drag time to use the marker. If the tile is pressed
    // again by then, the marker is left to the new touch.
    co_await next_frame();
    if (!pressed())
        remove_cursor();
}

void command_tile::remove_cursor() {
    // The handle is emptied before the marker is destroyed, so a second call, from the destructor
    // for one, finds nothing to do.
    if (auto* marker = std::exchange(cursor, nullptr).get())
        marker->destroy();
}

void command_tile::show_model(model_ptr shown) {
    img_item->add<ui::model_picture>(std::move(shown)).trim(player_color(myplctrl.match.myindex));
}

void command_tile::show_price(int price) {
    // A price of 0 leaves the line blank, but the label keeps its height and the tiles stay
    // aligned.
    txt_cost->text(price == 0 ? "" : hud::money_text(price));
}

void command_tile::tint_picture(bool enabled) {
    // A padlock dims the whole tile already.
    img_item->shade = enabled || locked() ? color_enable : color_disable;
}

void command_tile::show_usable(bool usable, bool affordable) {
    tint_picture(usable && affordable);
    if (!usable || !affordable)
        remove_cursor();
}

} // namespace vx
