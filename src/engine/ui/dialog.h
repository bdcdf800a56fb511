// A titled window over a dimmed screen. Add it to a stack that fills the screen, such as a mounted tree.
#pragma once

#include "engine/ui/containers.h"

namespace vx::ui {

class button;
class label;
class panel;

class dialog : public chained<dialog> {
public:
    // It has a close button, named "close", only when it is given `on_close`, which must hide or destroy it.
    dialog(std::string name, std::string title, action on_close = {}, float width = 560);

    // The window itself, for a height or another width.
    panel& frame() const { return *window; }
    column& body() const { return *content; }
    // Adds to the row of equal buttons at the foot, from the right.
    button& add_button(std::string name, std::string_view text, action on_tap);

private:
    void attached() override;
    void draw(draw_list& out) const override;

    panel* window;
    column* content;
    row* foot;
};

} // namespace vx::ui
