/*
 * Edits a single line held as code points, with the selection lying between a caret and a mark.
 * Typing and pasting pass through the filter in `type`, and these and deletion end in
 * `replace_selection`, which keeps to the limit and reports the change. Touches and drawing share
 * `caret_places`, which also slides the text to keep the caret in view. The canvas holds the
 * focus, and the field asks it.
 */
#include "engine/ui/text_input.h"

#include <algorithm>

#include "engine/device/clipboard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/world.h"

namespace vx::ui {
namespace {

char32_t western_digit(char32_t code) {
    for (const char32_t zero : {U'۰', U'٠'})
        if (code >= zero && code <= zero + 9)
            return U'0' + (code - zero);
    return code;
}

} // namespace

text_input::text_input(std::string name, std::string placeholder) : hint(std::move(placeholder)) {
    named(std::move(name)).min_size(120, theme::touch_size).padding(14, 0);
}

text_input& text_input::text(std::string_view to) {
    // Neither the limit nor the digit filter applies here.
    letters = decode_utf8(to);
    move_caret(letters.size());
    return *this;
}

std::string text_input::plain_text() const {
    if (letters.empty())
        return hint;
    return text();
}

void text_input::focus() {
    canvas().focus(this);
}

bool text_input::focused() const {
    return canvas().focused() == this;
}

void text_input::replace_selection(std::u32string_view with) {
    const std::size_t from = std::min(caret, mark), count = std::max(caret, mark) - from;
    // Room is counted as if the selection were gone: a limit of 10 with 9 letters, 3 of them
    // selected, leaves 4. The inner min stops the unsigned difference from wrapping when the text
    // is over the limit.
    with = with.substr(0, limit - std::min(limit, letters.size() - count));
    if (with.empty() && count == 0)
        return;
    letters.replace(from, count, with);
    move_caret(from + with.size());
    if (const auto call = on_change)
        call(text());
}

void text_input::type(std::string_view typed) {
    std::u32string accepted;
    for (char32_t code : decode_utf8(typed)) {
        // Digits are converted before the check, so a Persian keyboard works in a number field.
        // Below, the test for 128 comes before the cast to char, which could cut a larger code
        // down to an allowed one.
        code = code == '\n' ? U' ' : extra_digits ? western_digit(code) : code;
        const bool allowed = !extra_digits || (code >= '0' && code <= '9') ||
                             (code < 128 && extra_digits->find(char(code)) != std::string::npos);
        if (allowed && code >= ' ' && code != 127)
            accepted += code;
    }
    if (!accepted.empty())
        replace_selection(accepted);
}

void text_input::press(key pressed_key) {
    auto* board = world().find_service<clipboard>();
    const std::size_t previous = caret - (caret > 0), next = caret + (caret < letters.size());
    switch (pressed_key) {
    case key::backspace:
    case key::erase:
        // Without a selection the neighbouring letter is selected first, so both keys delete the
        // same way. At the end of the text there is no such letter and nothing happens.
        if (caret == mark)
            mark = pressed_key == key::erase ? next : previous;
        return replace_selection({});
    case key::left:
    case key::right:
        // Arrows follow the screen while indices follow reading order, so in right-to-left text
        // the left key goes to the next letter.
        return move_caret((pressed_key == key::left) == shown_line().right_to_left ? next : previous);
    case key::home:
        return move_caret(0);
    case key::end:
        return move_caret(letters.size());
    case key::select_all:
        mark = 0;
        caret = letters.size();
        return;
    case key::copy:
    case key::cut:
        if (!board || caret == mark)
            return;
        board->set_text(encode_utf8(
            letters.substr(std::min(caret, mark), std::max(caret, mark) - std::min(caret, mark))));
        if (pressed_key == key::cut)
            replace_selection({});
        return;
    case key::paste:
        if (board)
            type(board->text());
        return;
    case key::enter:
        // Focus is dropped before the handler runs, so a handler may focus a field and have it
        // stay so.
        canvas().focus(nullptr);
        if (const auto call = on_submit)
            call(text());
        return;
    case key::back:
        return canvas().focus(nullptr);
    case key::none:
        return;
    }
}

text_line text_input::shown_line() const {
    return plain_line(letters);
}

float text_input::left_end(const text_line& line) const {
    // Text of either direction is set against the right side; widths in ems are scaled by the body
    // size.
    return layout().padding.inside(area).max.x - canvas().metrics().width(line) * theme::body;
}

std::vector<float> text_input::caret_places() const {
    const rect inside = layout().padding.inside(area);
    const text_line line = shown_line();
    const float left = left_end(line);
    auto places = canvas().metrics().carets(line);
    const float at = left + places[caret] * theme::body;
    // Slides just enough to bring the caret inside. The next line then bounds it: text 300 wide in
    // a room of 200 may slide from 0 to 100, and text that fits stays at 0.
    slide = std::min(std::max(slide, inside.min.x - at), inside.max.x - at);
    slide = std::clamp(slide, 0.f, std::max(0.f, inside.min.x - left));
    for (float& each : places)
        each = left + slide + each * theme::body;
    return places;
}

std::size_t text_input::index_at(float x) const {
    const auto places = caret_places();
    return std::ranges::min_element(places, {}, [x](float place) { return std::abs(place - x); }) -
           places.begin();
}

void text_input::tapped(const pointer& finger) {
    // The first tap puts the caret at the end; only a field already in focus places it under the
    // finger. So this has to come before focus().
    move_caret(focused() ? index_at(finger.position.x) : letters.size());
    focus();
}

void text_input::dragged(const pointer& finger) {
    // Holds on a drag's first move, which plants the mark where the finger came down. It is done
    // before the caret changes, as that can slide the text.
    if (finger.position - finger.delta == finger.start)
        mark = index_at(finger.start.x);
    caret = index_at(finger.position.x);
    focus();
}

void text_input::draw(draw_list& out) const {
    out.box(area, {.fill = theme::well,
                   .radius = theme::control_radius,
                   .border = focused() ? 2.f : 1.f,
                   .border_color = focused() ? theme::accent : theme::outline});
    const auto pen = out.state;
    out.clip_to(layout().padding.inside(area).inset({-3, 0}));
    // Needed before the text is drawn, as it also brings `slide` up to date.
    const auto places = caret_places();
    const auto band = [&](float from, float to) {
        return rect{{std::min(from, to), area.center().y - 13}, {std::max(from, to), area.center().y + 13}};
    };
    if (focused() && caret != mark)
        out.box(band(places[caret], places[mark]), theme::faded(theme::info, 0.4f), 3);

    // Only the hint is read as markup, so tags typed by the player show as they are.
    const text_line line = letters.empty() ? parse_markup(hint) : shown_line();
    // The caret of an empty field stands at its right end, so the hint keeps clear of it.
    const float clear_of_caret = letters.empty() ? 6.f : 0.f;
    out.text({{left_end(line) + slide - clear_of_caret, area.min.y}, area.max}, line, theme::body,
             letters.empty() ? theme::faded(theme::muted, 0.7f) : theme::text);
    if (focused())
        out.box(band(places[caret] - 1, places[caret] + 1), theme::accent);
    out.state = pen;
}

} // namespace vx::ui
