// The frame of a main panel: a title, a way home, and a body that fills the screen above the tab bar.
//
//     struct clan_panel : menu_panel {
//         explicit clan_panel(ui_menu& menu) : menu_panel(menu, "clan", "اتحادیه", "clan") {
//         body().add<...>(); } void opened() override { ... }
//     };
//
// A widget cannot reach `world()`, run routines or use `each_frame` before `attached`; `menu` can.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class ui_menu;

class menu_panel : public ui::widget {
public:
    // Each time that it is switched to, and away from.
    virtual void opened() {}
    virtual void closed() {}

protected:
    // Its close button is named "close". Without a width it is as wide as the screen; with one it is a
    // centred window, as high as its content.
    menu_panel(ui_menu& menu, std::string name, std::string title, std::string icon, float width = 0);
    // A bare stack, without the frame.
    menu_panel(ui_menu& menu, std::string name);

    ui::column& body() const { return *content; }
    // Between the title and the close button, for tabs and tools.
    ui::row& head() const { return *beside_title; }

    ui_menu& menu;

private:
    ui::column* content = nullptr;
    ui::row* beside_title = nullptr;
};

} // namespace vx
