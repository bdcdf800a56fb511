// The chosen battlefield from above, with each player's emblem at its flag, and a radar during a search.
#pragma once

#include "core/map/map_definition.h"
#include "engine/ui/widget.h"

namespace vx {

class ui_menu;
struct strct_country_item;

class sea_view final : public ui::widget {
public:
    explicit sea_view(ui_menu& menu) : menu(menu) { clips_children = true; }

    // Also takes the emblems away.
    void display(int scene);
    // At the next flag; null is a question mark.
    void add_emblem(const strct_country_item* faction);
    const std::string& map_name() const { return map.name; }

private:
    // A stretch of one colour in a row of the picture.
    struct stripe {
        ui::rect area;
        color tint;
    };

    void place_content(const ui::rect& inside) override;
    void draw(ui::draw_list& out) const override;
    void trace(vec2 size) const;
    // Screen units for each unit of the map.
    float zoom() const;

    ui_menu& menu;
    map_definition map;
    mutable std::vector<stripe> stripes;
    mutable vec2 traced_for{};
};

} // namespace vx
