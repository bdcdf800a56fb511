// What a card and a build-bar entry have in common: a picture over a name and a price, and a marker in the
// world for as long as it is dragged.
#pragma once

#include "engine/graphics/model.h"
#include "engine/ui/button.h"

namespace vx {

class pl_controller;
class ui_mngr;

class command_tile : public ui::button {
public:
    static constexpr vec2 tile_size{104, 112};

    ~command_tile() override { remove_cursor(); }

    bool has_cursor() const { return bool(cursor); }
    void remove_cursor();

protected:
    command_tile(ui_mngr& hud, std::string name, std::string_view title);

    // One step of a drag out of the tile, and its end.
    virtual void aim(const ray& sight) = 0;
    virtual void release() = 0;
    void allow_drags();

    void show_model(model_ptr shown);
    void show_price(int price);
    // The picture in `color_enable` or `color_disable`.
    void tint_picture(bool enabled);
    // A card that cannot be used now also loses its marker.
    void show_usable(bool usable, bool affordable);

    ui_mngr& hud;
    pl_controller& myplctrl;
    // A stack.
    ui::widget* img_item;
    ui::label* txt_cost;
    handle<object> cursor;

private:
    routine clear_up();
};

} // namespace vx
