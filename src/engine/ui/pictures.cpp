/*
 * Draws icons, partly shown patches, models, camera views, image files and a waiting ring, mostly
 * by handing the widget's area to the draw list. Clips and sweeps set for one drawing are undone
 * before it returns. The camera view looks its camera up through a handle at each use and does
 * without it when there is none.
 */
#include "engine/ui/pictures.h"

#include "engine/graphics/camera.h"

namespace vx::ui {

icon::icon(std::string symbol, float side, color tint) : drawn(std::move(symbol)), ink(tint) {
    size(side);
}

void image::draw(draw_list& out) const {
    const auto pen = out.state;
    // In the order of `fill_from`, as shares of the area.
    const rect parts[] = {
        {{1 - share, 0}, {1, 1}}, {{0, 0}, {share, 1}}, {{0, 1 - share}, {1, 1}}, {{0, 0}, {1, share}}};
    // Clockwise has no entry in `parts`, so it must not reach the index below. For the others, a
    // share of 0.25 from the right keeps the strip from 0.75 to 1.
    if (direction == fill_from::clockwise)
        out.state.sweep = share;
    else
        out.clip_to({area.point(parts[int(direction)].min), area.point(parts[int(direction)].max)});
    if (drawn.empty())
        out.box(area, ink, corner);
    else
        out.icon(area, drawn, ink);
    out.state = pen;
}

model_picture& model_picture::model(model_ptr to) {
    subject.shown = std::move(to);
    // A model without skins leaves the earlier skin in place.
    if (subject.shown && !subject.shown->skins.empty())
        subject.skin = subject.shown->skins.front();
    return *this;
}

camera_view::camera_view(camera& from, float radius) : lens(from), corner(radius) {}

camera* camera_view::source() const {
    return static_cast<camera*>(lens.get());
}

ray camera_view::screen_ray(vec2 point) const {
    const vec2 corner_point = bounds().min;
    return source() ? source()->screen_ray(point - corner_point) : ray{};
}

void camera_view::place_content(const rect& inside) {
    // An empty area is skipped, so the camera never gets a viewport without size from here.
    if (source() && !area.empty())
        source()->viewport = area.size();
    widget::place_content(inside);
}

void camera_view::draw(draw_list& out) const {
    if (source())
        out.view(area, *source(), corner);
}

picture& picture::bytes(std::string file) {
    content = file.empty() ? nullptr : std::make_shared<const std::string>(std::move(file));
    return *this;
}

void picture::draw(draw_list& out) const {
    if (content)
        out.picture(area, content, theme::control_radius);
}

void spinner::draw(draw_list& out) const {
    constexpr int dots = 10;
    const float radius = area.square().width() / 2;
    for (int i = 0; i < dots; ++i) {
        const float turn = float(i) / dots, angle = glm::radians(turn * 360);
        // At a time of 0.25 the dot at turn 0.2 glows 0.95 and the one at 0.3 only 0.05, so a
        // bright head runs clockwise with its tail fading behind.
        const float glow = float(glm::fract(turn - real_time()));
        out.disc(area.center() + vec2(std::sin(angle), -std::cos(angle)) * radius * 0.8f,
                 radius * (0.1f + 0.08f * glow), theme::faded(theme::accent, 0.15f + 0.85f * glow));
    }
}

} // namespace vx::ui
