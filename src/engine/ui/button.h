// A button with a text, an icon or both. Its action is its `on_tap`. It is a centred row, and can take
// further children: `arrange_as(flow::column)` makes a tile or a card of it.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class icon;
class label;

class button : public chained<button> {
public:
    explicit button(std::string name, std::string_view text = {}, action on_tap = {});

    button& text(std::string_view markup);
    button& font_size(float to);
    button& icon(std::string symbol, float side = 26);

    // The look; without these it is a secondary button.
    button& primary() { return restyle(theme::accent, theme::on_accent); }
    button& secondary() { return restyle(theme::control, theme::text); }
    button& danger() { return restyle(theme::shaded(theme::danger, 0.82f), theme::white); }
    button& quiet() { return restyle(theme::none, theme::text); }
    // A face of a given colour, where a screen names its own.
    button& colored(color new_face, color new_ink) { return restyle(new_face, new_ink); }

    button& selected(bool on);
    bool selected() const { return chosen; }
    // Dimmed under a padlock. It still takes taps, so that it can say what would unlock it.
    button& locked(bool on) { return padlocked = on, *this; }
    bool locked() const { return padlocked; }
    // Whether a tap or a drag on it leads anywhere.
    virtual bool has_action() const { return on_tap || on_down || on_up || takes_drags(); }

protected:
    bool is_control() const override { return true; }
    void tapped(const pointer& finger) override;
    void draw(draw_list& out) const override;
    void draw_over(draw_list& out) const override;

private:
    button& restyle(color face, color ink);

    handle<label> words;
    handle<ui::icon> symbol;
    color face = theme::control, ink = theme::text;
    float corner = theme::control_radius, letter_size = theme::body;
    bool chosen = false, padlocked = false;
};

} // namespace vx::ui
