// Paints the interface, and the world's labels clear of its panels, over the target that is being drawn into.
#pragma once

#include "desktop/interface/glyph_atlas.h"
#include "desktop/interface/picture_cache.h"
#include "desktop/interface/quad_batch.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/icon_set.h"

namespace vx {

class renderer;
class text_shaper;
namespace ui {
class canvas;
}

// Meant to last from frame to frame: the atlas and the pictures carry over between calls of
// `paint`, while the command list is emptied by each.
class painter {
public:
    // Both are held by reference and must outlive the painter.
    painter(const text_shaper& shaper, renderer& scenery) : shaper(shaper), scenery(scenery) {}

    void paint(ui::canvas& canvas, glm::ivec2 screen_size);

private:
    using command = ui::draw_command;

    void list_world_labels(ui::canvas& canvas);
    void paint(const ui::shape::box& box, const command& as);
    void paint(const ui::shape::line& line, const command& as);
    void paint(const ui::shape::polygon& polygon, const command& as);
    void paint(const ui::shape::text& text, const command& as);
    void paint(const ui::shape::icon& icon, const command& as);
    void paint(const ui::shape::model& model, const command& as);
    void paint(const ui::shape::view& view, const command& as);
    void paint(const ui::shape::picture& picture, const command& as);

    // In whole pixels.
    ui::rect snapped(const ui::rect& area) const;
    // Takes a box in screen pixels, unlike `show_texture`, whose area is in canvas units and is
    // snapped inside.
    void stamp(const ui::rect& box, const ui::rect& uv, color tint, float sweep);
    void show_texture(unsigned texture, const ui::rect& area, bool top_row_first, const command& as);
    // Use the entry before the next call, which may clear the atlas and leave the pointer
    // dangling.
    template <class Render>
    const glyph_atlas::entry* from_atlas(std::uint64_t key, Render render);

    const text_shaper& shaper;
    renderer& scenery;
    ui::icon_set icons = ui::icon_set::load();
    glyph_atlas atlas;
    picture_cache pictures;
    quad_batch batch;
    ui::draw_list list;
    // The screen's height over the canvas's, so 1080 pixels for 720 units would give 1.5. Width
    // plays no part in it.
    float pixels_per_unit = 1;
};

} // namespace vx
