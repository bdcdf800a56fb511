/*
 * Joins a tree of widgets to the world: input goes in, and touches, keys and draw commands come
 * out. Layout is lazy: a flag marks it stale, and input, hit tests and drawing each bring it up to
 * date first. Touches go through the router, keys to the focused field or else to the devices, and
 * what the interface does not take reaches the world. Destroyed widgets wait in `graves` until the
 * next frame, so code still running in one of them is not cut off.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/scene_loader.h"
#include "engine/space/space.h"
#include "engine/ui/flow_layout.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll.h"
#include "engine/ui/text_input.h"
#include "engine/ui/touch_router.h"
#include "engine/world.h"

namespace vx::ui {
namespace {

constexpr float units_per_notch = 70;

// The tree goes in the destructor, so that the owner's `on_destroy` callbacks still find it whole.
struct mounted_tree final : component {
    explicit mounted_tree(widget& tree) : tree(tree) {}
    // The tree may have gone before its owner, so the handle is tested first.
    ~mounted_tree() override {
        if (tree)
            tree->destroy();
    }

    handle<widget> tree;
};

} // namespace

// `measurer` may point into `even_metrics`, so that member has to be declared, and thereby built,
// before it.
canvas::canvas(vx::world& home, const text_metrics* metrics)
    : routine_owner(home.clock()), home(home), home_alive(home.scenes()),
      even_metrics(std::make_unique<text_metrics>()), measurer(metrics ? metrics : even_metrics.get()),
      top(std::make_unique<stack>()), router(std::make_unique<touch_router>(*top)) {
    // One stack for each layer, in the order of the enum. `root` finds a layer by its index and
    // casts it, so nothing else may be added to `top` or reordered in it.
    for (int i = 0; i <= int(layer::top); ++i)
        top->add<stack>();
    top->join(*this);
    home.provide(*this);
    home.provide(devices);
}

canvas::~canvas() {
    top->retire();
    // The world's services may be gone before the canvas is, and then there is nothing to withdraw
    // from.
    if (home_alive) {
        home.withdraw<canvas>();
        home.withdraw<vx::input>();
    }
}

void canvas::set_screen_size(vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0)
        return;
    // The height is fixed and the width follows the shape: 1920 by 1080 pixels give 720 * 1920 /
    // 1080 = 1280 by 720 units.
    const vec2 fitted{height * pixels.x / pixels.y, height};
    if (std::exchange(extent, fitted) != fitted)
        stale = true;
}

stack& canvas::root(layer which) const {
    return static_cast<stack&>(*top->children()[int(which)]);
}

stack& canvas::mount(object& owner, std::string name, layer which) {
    auto& made = root(which).add<stack>().named(std::move(name));
    made.scene_owner = owner;
    owner.add<mounted_tree>(made);
    return made;
}

stack& mount(object& owner, std::string name, layer which) {
    return owner.world().service<canvas>().mount(owner, std::move(name), which);
}

void canvas::lay_out() {
    // The flag is cleared before the work, so a change that marks it during the layout leads to
    // another pass next time.
    if (std::exchange(stale, false))
        flow_layout::put(*top, {{}, extent});
}

void canvas::bury(std::unique_ptr<widget> destroyed) {
    graves.push_back(std::move(destroyed));
    // The first widget of a batch starts the sweep and later ones join it. As `sweep` empties
    // `graves` before any destructor runs, a widget buried by one of those finds the size at 1
    // again and starts a sweep of its own.
    if (graves.size() == 1)
        run(sweep());
}

routine canvas::sweep() {
    co_await next_frame();
    // A destructor may destroy further widgets.
    std::exchange(graves, {}).clear();
}

void canvas::collect(widget& from, vec2 point, std::vector<widget*>& found) {
    const bool inside = from.area.contains(point);
    // Children may stick out of their parent, so a point outside it ends the search only where the
    // parent clips.
    if (!from.touchable || !from.shown_itself() || (from.clips_children && !inside))
        return;
    // Later children lie on top, so they are asked first, and a parent comes after all of them.
    // That gives the order from the topmost down.
    for (auto child = from.below.rbegin(); child != from.below.rend(); ++child)
        collect(**child, point, found);
    if (inside && !from.name.empty())
        found.push_back(&from);
}

std::vector<widget*> canvas::widgets_at(vec2 point) {
    lay_out();
    std::vector<widget*> found;
    collect(*top, point, found);
    return found;
}

widget* canvas::blocker_at(vec2 point) {
    lay_out();
    return router->blocker_at(point);
}

// Every panel, whether or not it takes touches, and every control that a finger finds; the outermost of each
// nest: a window, not its buttons.
void canvas::collect_covers(const widget& from, std::vector<rect>& found) {
    if (!from.shown_itself())
        return;
    const bool stops =
        from.touchable && !from.lets_taps_through &&
        (from.blocks_touches || from.reacts() || from.on_drop || from.on_enter || from.on_exit);
    if (stops || dynamic_cast<const panel*>(&from)) {
        if (const rect seen = from.visible_bounds(); !seen.empty())
            found.push_back(seen);
        return;
    }
    for (const auto& child : from.below)
        collect_covers(*child, found);
}

std::vector<rect> canvas::covers() {
    lay_out();
    std::vector<rect> found;
    collect_covers(*top, found);
    return found;
}

std::optional<rect> canvas::clear_spot(const rect& wanted, std::span<const rect> covers) const {
    const rect screen{{}, extent};
    const auto covered = [&](const rect& box) {
        return std::ranges::any_of(covers, [&](const rect& each) { return !box.overlap(each).empty(); });
    };
    // A box that stands for something in view is wholly in view; one for something beyond the edge stays
    // there.
    rect box = wanted;
    // The first term pushes in from the left and top, the second from the right and bottom. A box
    // from -20 to 80 moves right by 20.
    if (screen.contains(box.center()))
        box = box.moved(glm::max(screen.min - box.min, vec2(0)) + glm::min(screen.max - box.max, vec2(0)));
    // Out of one cover at a time, by the shortest way that stays on the screen; a few steps find a gap
    // between neighbours, or none.
    for (int step = 0; step < 6; ++step) {
        const auto hit =
            std::ranges::find_if(covers, [&](const rect& each) { return !box.overlap(each).empty(); });
        if (hit == covers.end())
            return box;
        const vec2 size = box.size();
        const rect ways[] = {
            rect::sized({hit->min.x - size.x, box.min.y}, size), rect::sized({hit->max.x, box.min.y}, size),
            rect::sized({box.min.x, hit->min.y - size.y}, size), rect::sized({box.min.x, hit->max.y}, size)};
        std::optional<rect> best;
        // A clear place beats a covered one; between equals the nearer to the wanted centre wins.
        // Measuring from there, not from the last step, keeps the box from drifting away.
        const auto better = [&](const rect& one, const rect& other) {
            if (covered(one) != covered(other))
                return !covered(one);
            return glm::length(one.center() - wanted.center()) <
                   glm::length(other.center() - wanted.center());
        };
        for (const rect& way : ways)
            if (screen.contains(way.center()) && (!best || better(way, *best)))
                best = way;
        if (!best)
            return std::nullopt;
        box = *best;
    }
    return std::nullopt;
}

text_input* canvas::focused() const {
    // A field that is hidden or disabled keeps its place as owner but gets no keys until it can be
    // used again.
    const bool usable = keyboard_owner && keyboard_owner->shown() && keyboard_owner->enabled();
    return usable ? static_cast<text_input*>(keyboard_owner.get()) : nullptr;
}

void canvas::focus(text_input* field) {
    keyboard_owner = field;
}

void canvas::feed(const input_event& report) {
    using kind = input_event::kind;
    lay_out();
    switch (report.type) {
    case kind::down:
        // Comes before the router, so that a focus set while the touch is handled is not dropped
        // again.
        if (blocker_at(report.position) != focused())
            focus(nullptr);
        return router->down(devices.track(report));
    case kind::move:
        return router->move(devices.track(report));
    case kind::up:
        // The router's answer decides whether the lifted finger also counts as a tap on the world.
        if (router->up(devices.track(report)))
            tap_world(report.position);
        return;
    case kind::cancel:
        return router->cancel(devices.track(report));
    case kind::wheel:
        return turn_wheel(report.position, report.wheel);
    case kind::key:
        return focused() ? focused()->press(report.key) : devices.on_key(report.key);
    case kind::text:
        if (focused())
            focused()->type(report.text);
        return;
    }
}

void canvas::turn_wheel(vec2 at, float notches) {
    widget* hit = blocker_at(at);
    if (!hit || hit->lets_taps_through)
        return devices.on_wheel(notches);
    // The nearest enclosing list with anything to scroll takes the turn: one notch up moves it
    // back by 70 units. If there is none, the turn ends here and does not reach the world.
    for (; hit; hit = hit->parent())
        if (auto* list = dynamic_cast<scroll*>(hit); list && list->reach() > 0)
            return list->scroll_to(list->position() - notches * units_per_notch);
}

void canvas::tap_world(vec2 at) {
    if (auto* eye = camera::main(home)) {
        // The position is in canvas units, so the viewport has to be in the same units before the
        // ray is made.
        eye->viewport = extent;
        home.space().tap(eye->screen_ray(at));
    }
}

void canvas::draw(draw_list& out) {
    lay_out();
    top->paint(out);
}

} // namespace vx::ui
