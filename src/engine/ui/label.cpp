/*
 * Breaks marked-up text into lines and shrinks it until it fits the widget. Content sizes are
 * measured at the full letter size, while fit() works later from the area actually given and may
 * settle on a smaller one. Its result is kept in fitted until the room or the text changes.
 * Drawing and the bounds queries call fit() before they read the lines. Text metrics are in ems,
 * so widths are divided by the letter size on the way in and multiplied by it on the way out.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"

namespace vx::ui {
namespace {

// The slack absorbs rounding, so text given just its own width doesn't wrap or shrink.
constexpr float unlimited = 1e6f, slack = 0.25f;
// Below these, text is cut in place of being shrunk further.
constexpr float least_share = 0.6f, least_size = 11;
// The room above and below a line that no letter needs, in ems.
constexpr float leading = 0.3f;

} // namespace

label::label(std::string markup, float size) : markup(std::move(markup)), letter_size(size) {
    reparse();
}

label& label::reparse() {
    parsed = parse_markup(markup, is_bold);
    // Marks the fitted lines as stale. Any setter that affects line breaks must come through here;
    // color and alignment don't.
    fitted.room = vec2(-1);
    change();
    return *this;
}

label& label::text(std::string_view to) {
    // Setting the same text again keeps the fitted lines.
    if (to == markup)
        return *this;
    markup = to;
    return reparse();
}

label& label::font_size(float to) {
    letter_size = to;
    return reparse();
}

label& label::bold(bool on) {
    is_bold = on;
    return reparse();
}

label& label::one_line() {
    wraps = false;
    return reparse();
}

label& label::may_elide() {
    elides = true;
    return one_line();
}

std::vector<text_line> label::lines_at(float width, float size) const {
    return break_lines(parsed, wraps ? (width + slack) / size : unlimited, canvas().metrics());
}

float label::content_width() const {
    float widest = 0;
    for (const auto& line : lines_at(unlimited, letter_size))
        widest = std::max(widest, canvas().metrics().width(line));
    return std::ceil(widest * letter_size);
}

// Assumes no shrinking, so a label given this height can keep its full size.
float label::content_height(float width) const {
    return float(lines_at(width, letter_size).size()) * letter_size * text_metrics::line_height;
}

const label::fitted_text& label::fit() const {
    const vec2 room = layout().padding.inside(area).size();
    if (glm::distance(room, fitted.room) < 0.01f)
        return fitted;
    const auto& metrics = canvas().metrics();
    const auto lines_that_fit = [&](float size) {
        // The blank room above the first line and below the last may spill over, so at size 20 the
        // lines need 6 units less than their full heights.
        return std::size_t(std::max(0.f, (room.y + slack) / size + leading) / text_metrics::line_height);
    };
    // At size 16 this is 11, at 30 it is 18. A label that elides stops sooner, at 13.6 for size
    // 16, and loses its end instead.
    const float smallest = std::max(least_size, letter_size * (elides ? 0.85f : least_share));

    for (float size = letter_size;; size -= 1) {
        fitted = {room, size, lines_at(room.x, size)};
        // A line can still be too wide after breaking, as when the label doesn't wrap.
        fitted.cut = fitted.lines.size() > lines_that_fit(size) ||
                     std::ranges::any_of(fitted.lines, [&](const text_line& line) {
                         return metrics.width(line) * size > room.x + slack;
                     });
        if (!fitted.cut || size - 1 < smallest)
            break;
    }
    // At least one line stays, however low the room. The ellipsis goes in before the widths are
    // trimmed below, so it is measured too.
    if (const auto kept = std::max<std::size_t>(1, lines_that_fit(fitted.size)); kept < fitted.lines.size()) {
        fitted.lines.resize(kept);
        fitted.lines.back().letters.push_back({U'…'});
    }
    for (auto& line : fitted.lines) {
        line = elide(std::move(line), (room.x + slack) / fitted.size, metrics);
        fitted.widths.push_back(metrics.width(line) * fitted.size);
    }
    return fitted;
}

rect label::line_area(std::size_t index) const {
    const rect inside = layout().padding.inside(area);
    const vec2 size{fitted.widths[index], fitted.size * text_metrics::line_height};
    // The share of free room left of the line: all of it for start, which is the right.
    const float share = alignment == align::start ? 1 : alignment == align::end ? 0 : 0.5f;
    return rect::sized({inside.min.x + (inside.width() - size.x) * share,
                        inside.center().y + size.y * (float(index) - float(fitted.lines.size()) / 2)},
                       size);
}

rect label::text_bounds() const {
    bounds();
    fit();
    rect all = line_area(0);
    for (std::size_t i = 1; i < fitted.lines.size(); ++i)
        all = {glm::min(all.min, line_area(i).min), glm::max(all.max, line_area(i).max)};
    // Takes off the blank strips, so that close labels don't seem to overlap.
    return all.inset({0, fitted.size * leading});
}

// Text that fits after shrinking is not clipped, and neither is text that may elide.
bool label::clipped() const {
    bounds();
    return !parsed.letters.empty() && fit().cut && !elides;
}

void label::draw(draw_list& out) const {
    if (parsed.letters.empty())
        return;
    fit();
    for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
        if (has_shadow) {
            // The shadow borrows the tint, at three quarters of its alpha, and must give it back
            // before the letters are drawn on top.
            const color tint = std::exchange(out.state.tint, rgb(0, out.state.tint.a * 0.75f));
            out.text(line_area(i).moved({1, 1.5f}), fitted.lines[i], fitted.size, ink);
            out.state.tint = tint;
        }
        out.text(line_area(i), fitted.lines[i], fitted.size, ink);
    }
}

} // namespace vx::ui
