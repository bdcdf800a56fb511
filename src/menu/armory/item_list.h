// One level of the armory: a list of tiles of which one is chosen, between two arrows that go round it.
// Its tiles are named NAME_0, NAME_1 and so on, and its arrows prev_NAME and next_NAME.
#pragma once

#include "engine/graphics/model.h"
#include "engine/ui/scroll.h"

namespace vx {

namespace ui {
class button;
}

struct item_tile {
    // Plain text.
    std::string caption, detail;
    model_ptr model;
    model_ptr inset; // a small second picture
    int skin = 0;
    color trim = ui::theme::accent;
    std::string stock;
    bool locked = false, is_new = false;
};

class item_list final : public ui::chained<item_list> {
public:
    // An upright list has its title and arrows on top.
    item_list(std::string name, ui::scrolling direction, std::string title,
              std::function<void(int)> on_choose);

    // Replaces the tiles, and stays scrolled where it was if one is chosen. An empty list takes no room.
    void fill(const std::vector<item_tile>& tiles, int chosen);
    // For a tile of another kind than `fill` makes.
    ui::button& add_tile();
    ui::button& tile(int index) const;
    // -1 for none.
    void mark(int chosen);
    int size() const { return int(tiles->children().size()); }

    // The arrows go round only so many of the first tiles; all of them when it is 0.
    int cycle = 0;
    // Whether the arrows step at all.
    bool stepping = true;
    // The index that the arrows move and then choose; the marked tile when null.
    int* index = nullptr;

private:
    void step(int by);
    void dress(ui::button& tile, const item_tile& look) const;

    std::function<void(int)> on_choose;
    ui::scroll* tiles;
    int selected = -1;
};

} // namespace vx
