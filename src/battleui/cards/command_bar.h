// Draws the command panel at the foot of the screen: the build bar, or the cards of an object or a fast bar.
// At its head is the button that brings the build bar back; during a drag, the cancel image takes its place.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

namespace ui {
class scroll;
}
class card_holder;
class command_panel;
class command_tile;
class ui_mngr;

class command_bar final : public ui::panel {
public:
    explicit command_bar(ui_mngr& hud);

    // Shows the leader's cards as cards for all of `ids`, until something else is selected.
    // With `count_in_price` the count stands only where a card keeps its own text in place of its price.
    void show_group(card_holder& leader, std::vector<std::string> ids, bool count_in_price = false);
    // Blinks the build-bar entries of these buildings, and no others.
    void highlight_buildings(const std::vector<std::string>& ids);
    // Keeps the cancel image in sight without a drag, to teach it.
    bool always_show_cancel = false;

private:
    void attached() override;
    void add_head();
    void refresh();
    void rebuild();
    void add_cards();
    void show_selected();
    void cancel_drag();

    ui_mngr& hud;
    command_panel& content;
    ui::widget *builder_btn, *cancel_img, *img_pic_item;
    ui::scroll* list;
    std::vector<handle<command_tile>> tiles;
    std::vector<std::string> selected_multi;
    bool count_in_price = false;
    handle<card_holder> shown_source;
    bool shows_build_bar = false;
};

} // namespace vx
