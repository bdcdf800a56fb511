// A themed surface. It is a padded column unless told otherwise, and all but cards and wells stop touches.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

enum class surface {
    glass,    // over the world
    solid,    // over other panels
    card,     // an entry within a panel
    well,     // sunk into a panel
    backdrop, // a whole screen
    scrim,    // dims what lies behind
};

class panel : public chained<panel> {
public:
    explicit panel(surface look = surface::glass);

    panel& fill(color to) { return own_fill = to, *this; }
    panel& radius(float to) { return corner = to, *this; }
    // A coloured edge, for the chosen or the player's own entry; theme::none takes it away.
    panel& highlight(color to = theme::accent) { return edge = to, *this; }

protected:
    void draw(draw_list& out) const override;

private:
    surface look;
    std::optional<color> own_fill;
    color edge = theme::none;
    float corner;
};

// A hairline between the entries of a column.
class divider : public chained<divider> {
public:
    divider() { height(1); }

private:
    void draw(draw_list& out) const override;
};

} // namespace vx::ui
