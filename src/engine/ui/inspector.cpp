/*
 * Flattens the shown part of a widget tree into a list, once, and answers every query from it. The
 * list runs in painting order, so whether one widget lies over another comes down to comparing
 * their places in it. Panels and dialogs that block touches are also kept apart as covers, and
 * searches and the audit pass over what lies behind them. The lists hold plain pointers into the
 * tree and own nothing.
 */
#include "engine/ui/inspector.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/ui/icon_set.h"
#include "engine/ui/ui.h"

namespace vx::ui {
namespace {

// How far a box may overrun its frame unreported: with an edge at 100, 101.5 still passes.
constexpr float tolerance = 1.5f;

// A widget counts as lying within itself.
bool lies_within(const widget* item, const widget& ancestor) {
    while (item && item != &ancestor)
        item = item->parent();
    return item;
}

// The last name must be the item's own, and the rest must match at some ancestor, with levels
// between them allowed. "settings/close" finds a close button inside an unnamed row of settings.
bool matches(const widget& item, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (item.name != path.substr(slash + 1))
        return false;
    for (const widget* each = item.parent(); slash != path.npos && each; each = each->parent())
        if (matches(*each, path.substr(0, slash)))
            return true;
    return slash == path.npos;
}

template <class T>
const T* as(const widget* item) {
    return dynamic_cast<const T*>(item);
}

} // namespace

inspector::inspector(canvas& screen) : screen(screen) {
    gather(screen.tree());
}

// A hidden or fully transparent widget takes its whole subtree with it. Parents go in before their
// children, which lies_over() depends on.
void inspector::gather(widget& from) {
    if (!from.shown() || from.alpha <= 0)
        return;
    shown.push_back(&from);
    if (from.blocks_touches && (as<panel>(&from) || as<dialog>(&from)))
        covers.push_back(&from);
    for (const auto& child : from.children())
        gather(*child);
}

bool inspector::lies_over(const widget& upper, const widget& lower) const {
    // A widget's own descendants come later in the list but are part of it, so they don't count as
    // over it.
    return !lies_within(&upper, lower) && std::ranges::find(shown, &upper) > std::ranges::find(shown, &lower);
}

// Judges by a single point, the item's center. That is pulled into each enclosing list and the
// root, so an entry scrolled out of view is tested at the nearest spot inside its list: a center
// at y 900 in a list from 100 to 500 is tested at 499.
bool inspector::covered(const widget& item) const {
    vec2 point = item.bounds().center();
    for (const widget* each = item.parent(); each; each = each->parent())
        if (as<scroll>(each) || !each->parent())
            point = glm::clamp(point, each->bounds().min + 1.f, each->bounds().max - 1.f);
    return std::ranges::any_of(covers, [&](const widget* cover) {
        return cover->visible_bounds().contains(point) && lies_over(*cover, item);
    });
}

std::vector<widget*> inspector::named(std::string_view path) const {
    std::vector<widget*> found;
    for (widget* each : shown)
        if (matches(*each, path) && !covered(*each))
            found.push_back(each);
    return found;
}

std::vector<widget*> inspector::with_text(std::string_view text) const {
    std::vector<widget*> whole, partial;
    // An empty search text turns up the widgets that have no text, as those match it whole.
    for (widget* each : shown)
        if (const auto own = each->plain_text(); own.find(text) != own.npos && !covered(*each))
            (own == text ? whole : partial).push_back(each);
    return whole.empty() ? partial : whole;
}

// The first reason found wins. A touch that lands on something inside the target is no obstacle.
std::string inspector::obstacle(const widget& target, vec2 point) const {
    if (!target.visible_bounds().contains(point))
        return "is off the screen";
    const widget* hit = screen.blocker_at(point);
    if (!hit)
        return "takes no touches";
    if (lies_over(*hit, target))
        return "is covered by " + describe(*hit);
    return target.enabled() ? "" : "is disabled";
}

// A list may hide its entries along its own axis; nothing else may.
bool inspector::cut_off(const widget& item, const rect& box) const {
    for (int axis = 0; axis < 2; ++axis)
        for (const widget* each = item.parent(); each; each = each->parent()) {
            // Ends the walk for this axis only, so a vertical list still has its entries checked
            // sideways.
            if (const auto* list = as<scroll>(each); list && list->axis() == axis)
                break;
            // What counts as a frame: anything that clips, the root, and touch-blocking panels
            // unless they stack their children.
            const bool frames =
                each->clips_children || !each->parent() ||
                (each->blocks_touches && as<panel>(each) && each->layout().flow != flow::stack);
            if (frames && (box.min[axis] < each->bounds().min[axis] - tolerance ||
                           box.max[axis] > each->bounds().max[axis] + tolerance))
                return true;
        }
    return false;
}

std::vector<std::string> inspector::audit(const icon_set* icons) const {
    std::vector<std::string> faults;
    std::vector<std::pair<const widget*, rect>> texts;
    for (const widget* each : shown) {
        const auto report = [&](std::string_view fault) {
            faults.push_back(fmt::format("{} {}", describe(*each), fault));
        };
        if (covered(*each))
            continue;
        if (const auto* text = as<label>(each); text && !text->plain_text().empty()) {
            // Text that is cut gets this one report, without a second about running out.
            if (text->clipped())
                report("does not fit");
            else if (cut_off(*each, text->text_bounds()))
                report("runs out of its panel or off the screen");
            // Only the visible part is compared, so entries scrolled out of sight don't clash with
            // what is drawn there.
            const rect seen = text->text_bounds().overlap(each->visible_bounds());
            // Holds just the labels already visited, so each pair is compared once and the later
            // one makes the report.
            for (const auto& [other, box] : texts)
                if (!seen.overlap(box).inset(tolerance / 2).empty())
                    report("overlaps " + describe(*other));
            texts.emplace_back(each, seen);
        }
        // A disabled button may go without an action.
        if (const auto* control = as<button>(each); control && control->enabled() && !control->has_action())
            report("has no action");
        if ((as<button>(each) || as<text_input>(each) || as<slider>(each)) && cut_off(*each, each->bounds()))
            report("runs out of its panel or off the screen");
        if (const auto* drawn = as<icon>(each);
            drawn && icons && !drawn->symbol().empty() && !icons->has(drawn->symbol()))
            report("shows the unknown icon " + drawn->symbol());
    }
    return faults;
}

std::string inspector::describe(const widget& item) {
    std::string path;
    // Unnamed levels are skipped, giving for example menu/play "Start".
    for (const widget* each = &item; each; each = each->parent())
        if (!each->name.empty())
            path = path.empty() ? each->name : each->name + "/" + path;
    if (const auto text = item.plain_text(); !text.empty())
        path += fmt::format("{}\"{}\"", path.empty() ? "" : " ", text);
    return path.empty() ? "an unnamed widget" : path;
}

std::string inspector::dump() const {
    std::string lines;
    for (const widget* each : shown) {
        const auto text = each->plain_text();
        if (each->name.empty() && text.empty())
            continue;
        // Only named ancestors indent a line, so unnamed containers don't push their contents to
        // the right.
        for (const widget* above = each->parent(); above; above = above->parent())
            lines += above->name.empty() ? "" : "  ";
        const rect box = each->bounds();
        lines += fmt::format(
            "{}{}at {:.0f},{:.0f} size {:.0f}x{:.0f}{}{}\n", each->name.empty() ? "" : each->name + " ",
            text.empty() ? "" : '"' + text + "\" ", box.min.x, box.min.y, box.width(), box.height(),
            each->enabled() ? "" : " disabled", covered(*each) ? " covered" : "");
    }
    return lines;
}

} // namespace vx::ui
