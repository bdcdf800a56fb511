// Looks at a screen as a player would: finds what is on it, and what is wrong with it. For tests and scripts.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class icon_set;

// A view of one moment; make a new one after anything has changed.
class inspector {
public:
    explicit inspector(canvas& screen);

    // Both give what is shown and not behind a panel or a dialog, in painting order. An entry that is
    // scrolled out of its list counts. A path such as "settings/close" looks for a name within a name.
    std::vector<widget*> named(std::string_view path) const;
    // Those whose whole text it is or, failing those, those whose text contains it.
    std::vector<widget*> with_text(std::string_view text) const;

    // Why a finger at this point would not reach the widget; empty when it would.
    std::string obstacle(const widget& target, vec2 point) const;
    // Clipped, overlapping and off-screen text, controls off the screen, buttons with no action and, when
    // there is a set, unknown icons.
    std::vector<std::string> audit(const icon_set* icons = nullptr) const;
    // The shown tree, one widget to a line.
    std::string dump() const;
    // Its path of names, and its text.
    static std::string describe(const widget& item);

private:
    void gather(widget& from);
    bool lies_over(const widget& upper, const widget& lower) const;
    bool covered(const widget& item) const;
    bool cut_off(const widget& item, const rect& box) const;

    canvas& screen;
    std::vector<widget*> shown, covers;
};

} // namespace vx::ui
