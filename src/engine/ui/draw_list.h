// What the interface looks like in one frame, as plain data in painting order.
#pragma once

#include <span>
#include <variant>

#include "engine/graphics/model.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/theme.h"

namespace vx {
class camera;
}

namespace vx::ui {

struct box_style {
    color fill = theme::none;
    std::optional<color> fill_bottom; // makes a gradient
    float radius = 0;
    float border = 0;
    color border_color = theme::outline;
    float blur = 0;
};

namespace shape {
struct box {
    box_style style;
};
struct line {
    vec2 from, to;
    float width;
};
struct polygon {
    std::vector<vec2> corners;
};
// Starts at the left of its area, and is centred in its height.
struct text {
    text_line line;
    float size;
};
struct icon {
    std::string name;
};
struct model {
    model_ptr shown;
    vx::skin skin;
    color trim;
};
struct view {
    camera* from;
};
// PNG or JPEG, fitted into its area.
struct picture {
    std::shared_ptr<const std::string> bytes;
};
} // namespace shape

struct draw_command {
    std::variant<shape::box, shape::line, shape::polygon, shape::text, shape::icon, shape::model, shape::view,
                 shape::picture>
        what;
    rect area, clip;
    color tint = theme::white;
    float radius = 0; // rounds pictures
    float sweep = 1;
};

class draw_list {
public:
    // Applies to whatever is added next. Whoever changes it puts it back.
    struct pen {
        rect clip{vec2(-1e5f), vec2(1e5f)};
        color tint = theme::white;
        float scale = 1;
        vec2 shift{};
        // The share of a turn that shows, clockwise from the top.
        float sweep = 1;
    } state;

    void clip_to(const rect& area) { state.clip = state.clip.overlap(placed(area)); }
    void scale_about(vec2 center, float factor);
    bool shows(const rect& area) const { return !state.clip.overlap(placed(area)).empty(); }

    void box(const rect& area, box_style style);
    void box(const rect& area, color fill, float radius = 0) { box(area, {.fill = fill, .radius = radius}); }
    void shadow(const rect& area, float radius, float reach = 14);
    void disc(vec2 center, float radius, color fill);
    void ring(vec2 center, float radius, float width, color tint, float sweep = 1);
    void line(vec2 from, vec2 to, float width, color tint);
    void polyline(std::span<const vec2> points, float width, color tint);
    // It may be concave, but must not cross itself.
    void polygon(std::vector<vec2> corners, color fill);
    void text(const rect& area, text_line line, float size, color tint);
    void icon(const rect& area, std::string name, color tint = theme::text);
    void model(const rect& area, shape::model shown, color tint = theme::white);
    void view(const rect& area, camera& from, float radius);
    void picture(const rect& area, std::shared_ptr<const std::string> bytes, float radius);

    std::vector<draw_command> commands;

private:
    vec2 placed(vec2 point) const { return point * state.scale + state.shift; }
    rect placed(const rect& area) const { return {placed(area.min), placed(area.max)}; }
    void put(draw_command command);
};

} // namespace vx::ui
