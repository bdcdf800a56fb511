/*
 * Turns drawing calls into commands with the pen already applied, so that a reader of the list
 * needs no pen. Each call scales the lengths and points inside its shape, then hands an area in
 * unplaced units to `put`, which places it and applies clip, tint and sweep. Placing an area
 * before that would apply the pen twice.
 */
#include "engine/ui/draw_list.h"

#include <utility>

namespace vx::ui {

void draw_list::put(draw_command command) {
    command.area = placed(command.area);
    command.clip = state.clip;
    command.tint *= state.tint;
    command.radius *= state.scale;
    command.sweep *= state.sweep;
    // Whatever could not be seen is dropped: no alpha, no sweep, or nothing inside the clip.
    if (command.tint.a > 0 && command.sweep > 0 && !command.clip.overlap(command.area).empty())
        commands.push_back(std::move(command));
}

void draw_list::scale_about(vec2 center, float factor) {
    // Needs the old scale, so it comes first. From scale 1 and no shift, halving about 100 gives a
    // shift of 50, and 100 lands on 100 * 0.5 + 50 = 100 again.
    state.shift += center * state.scale * (1 - factor);
    state.scale *= factor;
}

void draw_list::box(const rect& area, box_style style) {
    style.radius *= state.scale;
    style.border *= state.scale;
    style.blur *= state.scale;
    put({.what = shape::box{style}, .area = area});
}

void draw_list::shadow(const rect& area, float radius, float reach) {
    box(area.moved({0, reach / 3}), {.fill = rgb(0, 0.35f), .radius = radius + reach / 2, .blur = reach});
}

void draw_list::disc(vec2 center, float radius, color fill) {
    box(rect::around(center, vec2(radius * 2)), fill, radius);
}

void draw_list::ring(vec2 center, float radius, float width, color tint, float sweep) {
    // The sweep travels to `put` through the pen and multiplies: half a ring under a pen at half
    // shows a quarter. It is put back afterwards.
    const float before = std::exchange(state.sweep, state.sweep * sweep);
    box(rect::around(center, vec2(radius * 2)), {.radius = radius, .border = width, .border_color = tint});
    state.sweep = before;
}

void draw_list::line(vec2 from, vec2 to, float width, color tint) {
    put({.what = shape::line{placed(from), placed(to), width * state.scale},
         .area = rect{glm::min(from, to), glm::max(from, to)}.inset(-width),
         .tint = tint});
}

void draw_list::polyline(std::span<const vec2> points, float width, color tint) {
    for (std::size_t i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i], width, tint);
}

void draw_list::polygon(std::vector<vec2> corners, color fill) {
    if (corners.size() < 3)
        return;
    rect area{corners[0], corners[0]};
    for (auto& each : corners) {
        // The area grows by the corner before that is placed, because `put` places the area
        // itself.
        area = {glm::min(area.min, each), glm::max(area.max, each)};
        each = placed(each);
    }
    put({.what = shape::polygon{std::move(corners)}, .area = area, .tint = fill});
}

void draw_list::text(const rect& area, text_line line, float size, color tint) {
    // A letter's own colour replaces the text's, but still takes the pen's tint.
    for (auto& each : line.letters)
        each.tint = each.tint ? theme::faded(*each.tint, tint.a) : tint;
    put({.what = shape::text{std::move(line), size * state.scale}, .area = area});
}

void draw_list::icon(const rect& area, std::string name, color tint) {
    if (!name.empty())
        put({.what = shape::icon{std::move(name)}, .area = area.square(), .tint = tint});
}

void draw_list::model(const rect& area, shape::model shown, color tint) {
    if (shown.shown)
        put({.what = std::move(shown), .area = area, .tint = tint});
}

void draw_list::view(const rect& area, camera& from, float radius) {
    put({.what = shape::view{&from}, .area = area, .radius = radius});
}

void draw_list::picture(const rect& area, std::shared_ptr<const std::string> bytes, float radius) {
    put({.what = shape::picture{std::move(bytes)}, .area = area, .radius = radius});
}

} // namespace vx::ui
