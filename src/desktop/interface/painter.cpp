/*
 * Turns a canvas's draw commands into quads and triangles for a batch, in list order, so that
 * later shapes cover earlier ones. The world's labels are listed before the canvas, which puts
 * them underneath, and each command then goes to the `paint` overload for its shape. Letters and
 * icons are drawn into the atlas on first use, while models, camera views and pictures come as
 * textures of their own. Commands are in canvas units and the batch works in pixels;
 * `pixels_per_unit` links the two and is set before anything else.
 */
#include "desktop/interface/painter.h"

#include <bit>

#include "desktop/interface/text_shaper.h"
#include "desktop/render/renderer.h"
#include "engine/ui/canvas.h"

namespace vx {
namespace {

// Below the middle of a line, in ems. It centres Persian letters and digits alike.
constexpr float baseline = 0.32f;
// Letters are drawn at quarter-pixel places and half-pixel sizes.
constexpr float places_per_pixel = 4, sizes_per_pixel = 2;
constexpr int largest_icon = 384;
// Sets icon keys apart from those of letters, whose font number starts at bit 48 and stays clear
// of the top bit below 32768 fonts.
constexpr std::uint64_t icon_mark = 1ull << 63;

// Large pictures come in steps of about a twelfth, so that a tween does not draw one for every frame.
int stepped(float pixels) {
    // The step is an eighth of the highest power of two within the size: 100 gives 64 / 8 = 8 and
    // rounds up to 104, 200 gives 16 and 208. Below 16 the step is 1.
    const int whole = std::max(1, int(pixels)), step = std::max(1, int(std::bit_floor(unsigned(whole))) / 8);
    return (whole + step - 1) / step * step;
}

} // namespace

void painter::paint(ui::canvas& canvas, glm::ivec2 screen_size) {
    pixels_per_unit = float(screen_size.y) / ui::canvas::height;
    list_world_labels(canvas);
    canvas.draw(list);

    batch.begin(screen_size, atlas.texture());
    for (const auto& each : list.commands) {
        batch.clip(snapped(each.clip));
        std::visit([&](const auto& shape) { paint(shape, each); }, each.what);
    }
    // Waiting quads may still need their textures, so they are drawn before unused pictures are
    // dropped. The list is emptied in between, so that it no longer holds on to anything.
    batch.flush();
    list.commands.clear();
    pictures.drop_unused();
}

void painter::list_world_labels(ui::canvas& canvas) {
    const auto labels = scenery.labels();
    if (labels.empty())
        return;
    // A word over the world is no use under a panel, and one over a panel would hide what the player needs.
    const std::vector<ui::rect> covers = canvas.covers();
    const vec2 canvas_size = canvas.size();
    for (const auto& each : labels) {
        // Whole sizes also limit how many versions of a letter the atlas must hold. On a canvas
        // 1000 units high, a height of 0.005 gives 5 and is raised to 11.
        const float size = glm::clamp(std::round(each.height * canvas_size.y), 11.f, 72.f);
        const auto line = ui::parse_markup(ui::escape(each.text), true);
        const auto spot = canvas.clear_spot(
            ui::rect::around(each.center * canvas_size, vec2(shaper.width(line), 1) * size), covers);
        if (!spot)
            continue;
        // The outline fades faster than the letters, with the square of their alpha: at 0.5 it
        // gets 0.5 * 0.5 * 0.7 = 0.175.
        const ui::rect area = *spot;
        // An outline keeps it readable over roofs and sand alike.
        for (const vec2 shift : {vec2(-1, -1), {1, -1}, {-1, 1.5f}, {1, 1.5f}})
            list.text(area.moved(shift), line, size, rgb(0, each.tint.a * each.tint.a * 0.7f));
        list.text(area, line, size, each.tint);
    }
}

ui::rect painter::snapped(const ui::rect& area) const {
    // Rounding both corners, and not the size, keeps neighbours touching. At 1.5 pixels a unit,
    // spans 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9: no gap, though the widths differ.
    return {glm::round(area.min * pixels_per_unit), glm::round(area.max * pixels_per_unit)};
}

// `render` is called just for a key that is not in the atlas yet. The result is null if the bitmap
// does not fit even an empty atlas.
template <class Render>
const glyph_atlas::entry* painter::from_atlas(std::uint64_t key, Render render) {
    if (const auto* known = atlas.find(key))
        return known;
    const glyph_bitmap bitmap = render();
    if (const auto* added = atlas.insert(key, bitmap))
        return added;
    // Waiting quads point at places in the old sheet, so they must be drawn before those places
    // are filled anew.
    batch.flush();
    atlas.clear();
    return atlas.insert(key, bitmap);
}

void painter::stamp(const ui::rect& box, const ui::rect& uv, color tint, float sweep) {
    batch.add({.center = box.center(),
               .half_size = box.size() / 2.f,
               .top = tint,
               .bottom = tint,
               .sweep = sweep,
               .from = quad::source::atlas,
               .uv = uv});
}

void painter::show_texture(unsigned texture, const ui::rect& area, bool top_row_first, const command& as) {
    const ui::rect box = snapped(area);
    batch.use_picture(texture);
    // Textures that were drawn into have their bottom row first, so for them v runs from 1 at the
    // top edge to 0 at the bottom.
    batch.add({.center = box.center(),
               .half_size = box.size() / 2.f,
               .top = as.tint,
               .bottom = as.tint,
               .radius = as.radius * pixels_per_unit,
               .sweep = as.sweep,
               .from = quad::source::picture,
               .uv = {{0, !top_row_first}, {1, top_row_first}}});
}

void painter::paint(const ui::shape::box& box, const command& as) {
    const auto& style = box.style;
    // Snapping keeps straight edges sharp, but would squash a disc.
    const bool round = style.radius * 2.01f >= std::max(as.area.width(), as.area.height());
    // With a radius of 10, a box of 20 by 20 counts as round, since 20.1 >= 20, while one of 40 by
    // 20 does not and is snapped.
    const ui::rect area =
        round ? ui::rect{as.area.min * pixels_per_unit, as.area.max * pixels_per_unit} : snapped(as.area);
    batch.add({.center = area.center(),
               .half_size = area.size() / 2.f,
               .top = style.fill * as.tint,
               .bottom = style.fill_bottom.value_or(style.fill) * as.tint,
               .border_color = style.border_color * as.tint,
               .radius = style.radius * pixels_per_unit,
               .border = style.border * pixels_per_unit,
               .blur = style.blur * pixels_per_unit,
               .sweep = as.sweep});
}

void painter::paint(const ui::shape::line& line, const command& as) {
    const vec2 along = (line.to - line.from) * pixels_per_unit;
    const float length = glm::length(along), radius = line.width * pixels_per_unit / 2;
    // The box reaches half a line width past both ends and is fully rounded, which gives round
    // caps. A line of no length becomes a dot, with a fixed axis to avoid dividing by zero.
    batch.add({.center = (line.from + line.to) / 2.f * pixels_per_unit,
               .half_size = {length / 2 + radius, radius},
               .x_axis = length > 0 ? along / length : vec2(1, 0),
               .top = as.tint,
               .bottom = as.tint,
               .radius = radius});
}

void painter::paint(const ui::shape::polygon& polygon, const command& as) {
    auto corners = polygon.corners;
    for (vec2& each : corners)
        each *= pixels_per_unit;
    batch.add_polygon(std::move(corners), as.tint);
}

void painter::paint(const ui::shape::text& text, const command& as) {
    const float size = text.size * pixels_per_unit;
    // The upper limit fits in 11 bits, so in the key below the size cannot run into the place at
    // bit 44. A size of 13.3 pixels gives 26.6, rounded to 27, and is rendered at 13.5.
    const auto size_steps = std::uint64_t(glm::clamp(std::round(size * sizes_per_pixel), 1.f, 2047.f));
    const vec2 origin =
        glm::round(vec2(as.area.min.x, as.area.center().y + text.size * baseline) * pixels_per_unit);
    for (const auto& glyph : shaper.shape(text.line).glyphs) {
        const vec2 pen = origin + (glyph.offset + vec2(glyph.pen, 0)) * size;
        // Sideways a letter keeps its quarter of a pixel: a pen at 10.6 gives whole 10 and place
        // 2, rendered with a shift of 0.5. Upright it goes to a whole pixel, so one line needs no
        // extra versions.
        const vec2 whole{std::floor(pen.x), std::round(pen.y)};
        const auto place = std::uint64_t((pen.x - whole.x) * places_per_pixel);
        const auto* entry =
            from_atlas(std::uint64_t(glyph.font) << 48 | place << 44 | size_steps << 32 | glyph.index, [&] {
                return shaper.fonts().render(glyph.font, glyph.index, float(size_steps) / sizes_per_pixel,
                                             float(place) / places_per_pixel);
            });
        if (entry && !entry->box.empty())
            stamp(entry->box.moved(whole), entry->uv,
                  text.line.letters[glyph.letter].tint.value_or(ui::theme::text) * as.tint, 1);
    }
}

void painter::paint(const ui::shape::icon& icon, const command& as) {
    const float shown = std::round(as.area.width() * pixels_per_unit);
    // Up to 64 pixels an icon is drawn at its exact size. One shown at 100 is drawn at 104 and
    // scaled down, so a growing icon reuses its picture for several frames.
    const int side = std::min(shown <= 64 ? int(shown) : stepped(shown), largest_icon);
    if (side < 1)
        return;
    const auto* entry = from_atlas(icon_mark | (std::hash<std::string>()(icon.name) + side), [&] {
        return glyph_bitmap{.size = glm::ivec2(side), .pixels = icons.coverage(icon.name, side)};
    });
    // The entry needs no null check: with its rim an icon is at most 386 wide, which fits an
    // emptied atlas.
    stamp(ui::rect::sized(snapped(as.area).min, vec2(shown)), entry->uv, as.tint, as.sweep);
}

void painter::paint(const ui::shape::model& model, const command& as) {
    const vec2 size = as.area.size() * pixels_per_unit;
    const float tall = float(stepped(size.y));
    // Quads already waiting go out first, so that none depends on what the renderer then does to
    // its textures.
    batch.flush();
    show_texture(scenery.model_picture(model.shown, model.skin, model.trim,
                                       glm::max(glm::round(vec2(tall * size.x / size.y, tall)), 1.f)),
                 as.area, false, as);
}

void painter::paint(const ui::shape::view& view, const command& as) {
    batch.flush();
    // Follows the area pixel for pixel, without the steps used for models, and is at least 1 by 1.
    const glm::ivec2 size = glm::max(glm::round(as.area.size() * pixels_per_unit), 1.f);
    show_texture(scenery.camera_picture(*view.from, size), as.area, false, as);
}

void painter::paint(const ui::shape::picture& picture, const command& as) {
    if (const auto* texture = pictures.get(picture.bytes)) {
        // The smaller ratio shows the whole picture undistorted: 200 by 100 in an area of 100 by
        // 100 gives ratios 0.5 and 1, and is shown at 100 by 50.
        const vec2 size = texture->size(), fit = as.area.size() / size;
        return show_texture(texture->id(), ui::rect::around(as.area.center(), size * std::min(fit.x, fit.y)),
                            true, as);
    }
    // Bytes that give no texture get a faded icon at half the size of the area's square.
    paint(ui::shape::icon{"news"}, {.area = ui::rect::around(as.area.center(), as.area.square().size() / 2.f),
                                    .tint = as.tint * ui::theme::faded(ui::theme::muted, 0.5f)});
}

} // namespace vx
