// The chosen battlefield from above, as the minimap shows it in battle, with each player's emblem at its
// flag, and a radar during a search.
#pragma once

#include <memory>

#include "core/map/map_definition.h"
#include "engine/ui/widget.h"

namespace vx {

class camera;
class ui_menu;
class world;
struct strct_country_item;

class sea_view final : public ui::widget {
public:
    explicit sea_view(ui_menu& menu);
    ~sea_view() override;

    // Also takes the emblems away.
    void display(int scene);
    // At the next flag; null is a question mark. One that is not shown keeps its flag from the next.
    void add_emblem(const strct_country_item* faction, bool shown = true);

private:
    void place_content(const ui::rect& inside) override;
    void draw_marks(ui::draw_list& out, const ui::rect& area) const;
    // Screen units for each unit of the map.
    float zoom() const;

    ui_menu& menu;
    map_definition map;
    // The map alone, under its own sun, and the camera high above it. Nothing moves there, so the picture
    // is drawn once.
    std::unique_ptr<vx::world> overview;
    camera* lens = nullptr;
    ui::widget* emblems = nullptr;
};

} // namespace vx
