#include "engine/ui/touch_router.h"

#include <algorithm>

#include "engine/ui/scroll.h"

namespace vx::ui {
namespace {

// A finger that travels less than this is tapping.
constexpr float drag_threshold = 10;

// The callback is copied, because it may replace itself.
void notify(const handle<widget>& target, pointer_action widget::*which, const pointer& finger) {
    if (!target || !target->enabled())
        return;
    if (const auto call = (*target).*which)
        call(finger);
}

template <class Test>
widget* first_upwards(widget* from, Test test) {
    while (from && !test(*from))
        from = from->parent();
    return from;
}

} // namespace

widget* touch_router::blocker_in(widget& tree, vec2 point) {
    const bool inside = tree.area.contains(point);
    if (!tree.touchable || !tree.shown_itself() || (tree.clips_children && !inside))
        return nullptr;
    for (auto child = tree.below.rbegin(); child != tree.below.rend(); ++child)
        if (widget* found = blocker_in(**child, point))
            return found;
    const bool stops = tree.blocks_touches || tree.reacts() || tree.on_drop || tree.on_enter || tree.on_exit;
    return inside && stops ? &tree : nullptr;
}

// A list that can scroll along the finger's way wins over the entry under the finger.
widget* touch_router::choose_dragged(widget* pressed, vec2 travel) {
    const int axis = std::abs(travel.y) > std::abs(travel.x);
    widget* list = first_upwards(pressed, [&](widget& each) {
        const auto* as_list = dynamic_cast<scroll*>(&each);
        return as_list && as_list->axis() == axis && each.takes_drags();
    });
    return list ? list : first_upwards(pressed, [](widget& each) { return each.takes_drags(); });
}

void touch_router::release_press(gesture& touch) {
    if (std::exchange(touch.holds_press, false) && touch.pressed)
        --touch.pressed->presses;
}

void touch_router::hover(std::vector<handle<widget>>& hovered, widget* over, const pointer& finger) {
    std::vector<handle<widget>> now;
    for (; over; over = over->parent())
        if (over->on_enter || over->on_exit)
            now.emplace_back(over);
    const auto before = std::exchange(hovered, now);
    for (const auto& each : before)
        if (std::find(now.begin(), now.end(), each) == now.end())
            notify(each, &widget::on_exit, finger);
    for (const auto& each : now)
        if (std::find(before.begin(), before.end(), each) == before.end())
            notify(each, &widget::on_enter, finger);
}

void touch_router::down(const pointer& finger) {
    cancel(finger);
    widget* hit = blocker_at(finger.position);
    gesture& touch = gestures[finger.finger];
    touch.reaches_world = !hit || hit->lets_taps_through;
    // A second finger makes a pinch, of which neither finger is a tap on the world.
    if (std::ranges::count_if(gestures, [](const auto& each) { return each.second.reaches_world; }) > 1)
        for (auto& [number, each] : gestures)
            each.reaches_world = false;

    // A panel ends the search: a tap on a window is none on the cover behind it. A list still scrolls.
    widget* target = first_upwards(hit, [](widget& each) { return each.reacts() || each.blocks_touches; });
    // A touch that stops a flung list chooses nothing in it.
    for (widget* each = hit; each; each = each->parent())
        if (auto* list = dynamic_cast<scroll*>(each); list && list->halt())
            target = list;
    touch.pressed = target;
    touch.holds_press = target && target->enabled();
    if (touch.holds_press)
        ++target->presses;
    hover(touch.hovered, hit, finger);
    notify(touch.pressed, &widget::on_down, finger);
}

void touch_router::move(const pointer& finger) {
    const auto found = gestures.find(finger.finger);
    if (found == gestures.end())
        return;
    gesture& touch = found->second;
    hover(touch.hovered, blocker_at(finger.position), finger);

    pointer step = finger;
    if (!touch.travelled) {
        step.delta = finger.position - finger.start;
        if (glm::length(step.delta) < drag_threshold)
            return;
        touch.travelled = true;
        touch.dragging = choose_dragged(touch.pressed.get(), step.delta);
        if (touch.dragging && touch.dragging != touch.pressed)
            release_press(touch);
    }
    // An entry that leaves through the side of its list is dragged out, however the drag began.
    if (auto* list = dynamic_cast<scroll*>(touch.dragging.get());
        list && touch.pressed && (touch.pressed->on_drag || touch.pressed->on_drag_end)) {
        const int across = 1 - list->axis();
        if (finger.position[across] < list->area.min[across] ||
            finger.position[across] > list->area.max[across])
            touch.dragging = touch.pressed;
    }
    if (touch.dragging && touch.dragging->enabled())
        touch.dragging->dragged(step);
    notify(touch.dragging, &widget::on_drag, step);
}

bool touch_router::up(const pointer& finger) {
    auto entry = gestures.extract(finger.finger);
    if (!entry)
        return false;
    gesture& touch = entry.mapped();
    const handle<widget> over = blocker_at(finger.position);
    // A press that slid about but stayed on its widget still counts.
    const bool is_tap = touch.holds_press && !touch.dragging && touch.pressed && touch.pressed->shown() &&
                        (!touch.travelled || touch.pressed->area.contains(finger.position));
    release_press(touch);
    notify(touch.pressed, &widget::on_up, finger);

    if (is_tap && touch.pressed && touch.pressed->enabled()) {
        const action call = touch.pressed->on_tap;
        touch.pressed->tapped(finger);
        if (call && touch.pressed)
            call();
    }
    if (touch.dragging) {
        touch.dragging->drag_ended();
        notify(first_upwards(over.get(), [](widget& each) { return bool(each.on_drop); }), &widget::on_drop,
               finger);
        notify(touch.dragging, &widget::on_drag_end, finger);
    }
    hover(touch.hovered, nullptr, finger);
    return touch.reaches_world && !touch.travelled;
}

void touch_router::cancel(const pointer& finger) {
    auto entry = gestures.extract(finger.finger);
    if (!entry)
        return;
    release_press(entry.mapped());
    notify(entry.mapped().pressed, &widget::on_up, finger);
    hover(entry.mapped().hovered, nullptr, finger);
}

} // namespace vx::ui
