/*
 * Builds a button as a centred row whose label and icon are children made on first use. Changes of
 * colour or selection go through `restyle`, which stores the colours and tints whichever children
 * exist, so texts, icons and looks can be set in any order. Drawing puts the face under the
 * children and the padlock over them.
 */
#include "engine/ui/button.h"

#include "engine/audio/sound.h"
#include "engine/ui/label.h"
#include "engine/ui/pictures.h"

namespace vx::ui {

button::button(std::string name, std::string_view markup, action tap) {
    named(std::move(name)).arrange_as(flow::row).justify(align::center).align_items(align::center);
    gap(8).padding(8, 4).min_size(theme::touch_size, theme::touch_size);
    on_tap = std::move(tap);
    text(markup);
}

button& button::text(std::string_view markup) {
    // An empty text makes no label, so a button with just an icon has no extra child in its row.
    // Once there is a label, an empty text hides it.
    if (!words && !markup.empty()) {
        words = add<label>("", letter_size).bold().one_line().centered().padding(8, 0);
        // Colours set before the label existed reached nothing here, so they are applied again.
        restyle(face, ink);
    }
    if (words)
        words->text(markup).visible(!markup.empty());
    return *this;
}

button& button::font_size(float to) {
    letter_size = to;
    if (words)
        words->font_size(to).padding(to < theme::body ? 0 : 8, 0);
    return *this;
}

button& button::icon(std::string name, float side) {
    if (!symbol) {
        symbol = add<ui::icon>("");
        symbol->send_to_back();
        gap(2);
    }
    // The emptiness test has to come before the move further down the chain, which gives the name
    // away.
    symbol->size(side).visible(!name.empty()).symbol(std::move(name));
    return restyle(face, ink);
}

button& button::selected(bool on) {
    chosen = on;
    return restyle(face, ink);
}

button& button::restyle(color new_face, color new_ink) {
    face = new_face;
    ink = new_ink;
    // Only an ink equal to the ordinary text colour turns to the accent, so a primary button keeps
    // its own when selected. `ink` itself is left alone, and deselecting brings it back.
    const color shown_ink = chosen && ink == theme::text ? theme::accent : ink;
    if (words)
        words->tint(shown_ink);
    if (symbol)
        symbol->tint(shown_ink);
    return *this;
}

void button::tapped(const pointer&) {
    play_sound(world(), "click");
}

void button::draw(draw_list& out) const {
    // The pen is left changed on purpose: the children sink and dim with the face.
    if (pressed())
        out.scale_about(area.center(), 1 - 4 / std::max(area.width(), theme::touch_size));
    if (padlocked)
        out.state.tint *= color(0.68f, 0.68f, 0.68f, 1);

    const color base = chosen && face == theme::control ? theme::solid_panel : face;
    // A face without alpha draws no box of its own until a finger is on it.
    if (base.a > 0) {
        if (!pressed())
            out.shadow(area, corner, 5);
        out.box(area, {.fill = theme::shaded(base, pressed() ? 0.8f : 1.12f),
                       .fill_bottom = theme::shaded(base, pressed() ? 0.8f : 0.88f),
                       .radius = corner,
                       .border = 1});
    } else if (pressed()) {
        out.box(area, theme::card, corner);
    }
    if (chosen)
        out.box(area, {.fill = theme::faded(theme::accent, 0.12f),
                       .radius = corner,
                       .border = 2,
                       .border_color = theme::accent});
}

void button::draw_over(draw_list& out) const {
    if (!padlocked)
        return;
    // Undoes the dimming from `draw` so that the padlock is bright, but keeps the alpha, so it
    // fades with the button.
    out.state.tint = theme::faded(theme::white, out.state.tint.a);
    const vec2 at = area.min + vec2(12);
    out.disc(at, 12, theme::backdrop);
    out.icon(rect::around(at, vec2(16)), "lock", theme::accent);
}

} // namespace vx::ui
