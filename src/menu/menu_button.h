// A way into a part of the menu: an icon over its caption, with a mark for what is new there.
#pragma once

#include "engine/ui/button.h"

namespace vx {

class menu_button final : public ui::chained<menu_button, ui::button> {
public:
    menu_button(std::string name, std::string_view caption, std::string symbol, ui::action on_tap);

    menu_button& dot(bool on) { return marked = on, *this; }
    bool dotted() const { return marked; }

private:
    void draw_over(ui::draw_list& out) const override;

    bool marked = false;
};

} // namespace vx
