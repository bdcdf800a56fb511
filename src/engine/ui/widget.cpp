/*
 * Keeps the widget tree: parents own their children, `join` carries the canvas down to them, and
 * `retire` ends a whole branch. Setters go through `change`, which drops the cached measurements
 * up to the root and marks the canvas stale; `bounds` has the canvas lay out before it answers.
 * `paint` walks the tree from back to front and hands tint, scale and clip down in the draw list's
 * state.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/easing.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/flow_layout.h"
#include "engine/world.h"

namespace vx::ui {
namespace {

auto place_among(std::vector<std::unique_ptr<widget>>& siblings, const widget* wanted) {
    return std::ranges::find(siblings, wanted, &std::unique_ptr<widget>::get);
}

} // namespace

widget::~widget() = default;

widget& widget::adopt(std::unique_ptr<widget> child) {
    widget& added = *below.emplace_back(std::move(child));
    added.above = this;
    change();
    if (home)
        added.join(*home);
    if (retired)
        added.retire();
    return added;
}

void widget::join(ui::canvas& to) {
    home = &to;
    use_clock(to.world().clock());
    // By index and with the count fixed, because a child's `attached` may add siblings here;
    // `adopt` joins those itself, as `home` is already set.
    for (std::size_t i = 0, count = below.size(); i < count; ++i)
        below[i]->join(to);
    attached();
}

void widget::retire() {
    retired = true;
    expire();
    stop_routines();
    for (const auto& child : below)
        child->retire();
}

// A root, having no parent, is left alone. The canvas takes over the memory; with no canvas, the
// widget is freed as this returns.
void widget::destroy() {
    if (retired || !above)
        return;
    retire();
    above->change();
    const auto place = place_among(above->below, this);
    auto self = std::move(*place);
    std::exchange(above, nullptr)->below.erase(place);
    if (home)
        home->bury(std::move(self));
}

void widget::clear() {
    // Children of a retired widget are retired too, and their `destroy` does nothing, so without
    // this check the loop would never end.
    while (!retired && !below.empty())
        below.back()->destroy();
}

void widget::bring_to_front() {
    if (!above)
        return;
    const auto place = place_among(above->below, this);
    // Of a, b, c, d, moving b gives a, c, d, b: the others keep their order.
    std::rotate(place, place + 1, above->below.end());
    change();
}

void widget::send_to_back() {
    if (!above)
        return;
    const auto place = place_among(above->below, this);
    std::rotate(above->below.begin(), place, place + 1);
    change();
}

widget* widget::find(std::string_view wanted) const {
    for (const auto& child : below)
        if (widget* found = child->name == wanted ? child.get() : child->find(wanted))
            return found;
    return nullptr;
}

world& widget::world() const {
    return home->world();
}

void widget::set_visible(bool on) {
    if (std::exchange(switched_on, on) != on)
        change();
}

bool widget::shown_itself() const {
    return switched_on && !retired && (!scene_owner || static_cast<const object&>(*scene_owner).active());
}

bool widget::shown() const {
    return shown_itself() && (!above || above->shown());
}

bool widget::reacts() const {
    return is_control() || on_tap || on_down || on_up || takes_drags();
}

const rect& widget::bounds() const {
    if (home)
        home->lay_out();
    return area;
}

rect widget::visible_bounds() const {
    rect seen = bounds();
    // The root's area cuts too, even if it does not clip its children.
    for (const widget* each = above; each; each = each->above)
        if (each->clips_children || !each->above)
            seen = seen.overlap(each->area);
    return seen;
}

layout_rules& widget::change() {
    // A parent's size can depend on its children's, so every ancestor must be measured again.
    for (widget* each = this; each; each = each->above)
        each->known_width = each->known_height = -1;
    if (home)
        home->stale = true;
    return rules;
}

void widget::each_frame(action call) {
    call();
    run(repeat_each_frame(std::move(call)));
}

routine widget::repeat_each_frame(action call) {
    while (true) {
        co_await next_frame();
        if (shown())
            call();
    }
}

void widget::pop_in() {
    run(tween(0.16s, [this](float t) {
        alpha = ease::out(t);
        // `out_back` overshoots, so the scale passes 1 before it settles; the last step sets
        // exactly 1.
        scale = t < 1 ? 0.92f + 0.08f * ease::out_back(t) : 1;
    }));
}

float widget::content_width() const {
    return flow_layout(*this).width();
}

float widget::content_height(float width) const {
    return flow_layout(*this).height(width);
}

void widget::place_content(const rect& inside) {
    flow_layout(*this).place(inside);
}

bool widget::yields_height() const {
    return rules.fixed.y < 0 && std::ranges::any_of(below, [](const auto& child) {
               return child->visible() && child->yields_height();
           });
}

void widget::paint(draw_list& out) const {
    if (!shown_itself() || alpha <= 0)
        return;
    const auto pen = out.state;
    out.state.tint *= theme::faded(shade, alpha);
    // Tints multiply down the tree: a disabled widget in a disabled panel keeps 0.45 × 0.45, about
    // 0.2, of its alpha.
    if (!usable)
        out.state.tint *= color(0.8f, 0.8f, 0.8f, 0.45f);
    out.scale_about(area.center(), scale);
    draw(out);

    const rect clip = out.state.clip;
    if (clips_children)
        out.clip_to(area);
    for (const auto& child : below)
        if (!clips_children || out.shows(child->area))
            child->paint(out);
    // Lifts the children's clip first, so that `draw_over` can reach beyond the widget's area.
    out.state.clip = clip;
    draw_over(out);
    out.state = pen;
}

} // namespace vx::ui
