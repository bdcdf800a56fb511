/*
 * Measures widgets from the inside out and places them from the outside in. Widths are settled
 * before heights, since a height depends on how content wraps in its width; both are remembered on
 * the widget. `place` then picks the routine for the parent's flow, and `put` gives each child its
 * area and lets it place its own content in turn. Sizes passed around here are outer ones, margins
 * included, and `limited` applies an item's own bounds to them.
 */
#include "engine/ui/flow_layout.h"

#include <algorithm>
#include <numeric>

namespace vx::ui {
namespace {

float sum(const std::vector<float>& sizes) {
    return std::accumulate(sizes.begin(), sizes.end(), 0.f);
}

// What the rules make of an outer size on one axis.
float limited(const layout_rules& rules, int axis, float outer) {
    const float margin = rules.margin.total()[axis];
    if (rules.fixed[axis] >= 0)
        return rules.fixed[axis] + margin;
    return std::max(rules.min[axis], std::min(outer - margin, rules.max[axis])) + margin;
}

float share_before(align at) {
    return at == align::start ? 0 : at == align::end ? 1 : 0.5f;
}

struct stack_place {
    vec2 share{0.5f};
    bool full_width = false, full_height = false;
};

// The share is the part of the free space that goes before the item: 0 at the start, 1 at the end.
stack_place place_of(const layout_rules& rules) {
    if (rules.center_at)
        return {};
    switch (rules.anchor) {
    case anchor::fill:
        return {vec2(0.5f), true, true};
    case anchor::top_edge:
        return {{0.5f, 0}, true, false};
    case anchor::bottom_edge:
        return {{0.5f, 1}, true, false};
    case anchor::left_edge:
        return {{0, 0.5f}, false, true};
    case anchor::right_edge:
        return {{1, 0.5f}, false, true};
    default:
        // Relies on these anchors being numbered row by row, three to a row: 5 gives column 2 and
        // row 1, halved to (1, 0.5), the right edge at half height.
        return {vec2(int(rules.anchor) % 3, int(rules.anchor) / 3) / 2.f};
    }
}

} // namespace

flow_layout::flow_layout(const widget& parent) : rules(parent.rules) {
    for (const auto& child : parent.below)
        if (child->visible())
            children.push_back(child.get());
}

float flow_layout::outer_width(const widget& item) {
    const auto& own = item.rules;
    // A negative value means not measured yet. Whoever changes the content or the rules has to
    // reset it, or the old width stays.
    if (item.known_width < 0) {
        const float content = own.fixed.x < 0 ? item.content_width() : 0;
        item.known_width = limited(own, 0, content + own.padding.total().x + own.margin.total().x);
    }
    return item.known_width;
}

float flow_layout::outer_height(const widget& item, float width) {
    const auto& own = item.rules;
    // One height is kept, together with the width it was measured for; another width measures
    // again.
    if (item.known_height < 0 || item.height_known_for != width) {
        const vec2 frame = own.padding.total() + own.margin.total();
        const float content = own.fixed.y < 0 ? item.content_height(std::max(0.f, width - frame.x)) : 0;
        item.known_height = limited(own, 1, content + frame.y);
        item.height_known_for = width;
    }
    return item.known_height;
}

void flow_layout::put(widget& item, const rect& slot) {
    // The offset comes after the slot is settled, so it moves the item without disturbing its
    // neighbours.
    item.area = item.rules.margin.inside(slot).moved(item.rules.offset);
    item.place_content(item.rules.padding.inside(item.area));
}

float flow_layout::width() const {
    float widest = 0, rigid = 0, shares = 0, per_share = 0;
    for (const widget* child : children) {
        if (child->rules.center_at)
            continue;
        const float own = outer_width(*child), grow = child->rules.grow;
        widest = std::max(widest, own);
        if (grow > 0 && rules.flow == flow::row) {
            shares += grow;
            // Growers get room in proportion, so the neediest sets the unit. Wants of 100 at grow
            // 1 and 300 at grow 2 need 100 and 150 a share; 150 times 3 shares is 450, which
            // serves both.
            per_share = std::max(per_share, own / grow);
        } else {
            rigid += own;
        }
    }
    if (rules.flow == flow::grid)
        return widest * float(rules.columns) + gaps(rules.columns);
    // A wrap asks for the width at which everything would fit on one line.
    if (rules.flow == flow::row || rules.flow == flow::wrap)
        return rigid + shares * per_share + gaps(children.size());
    return widest;
}

float flow_layout::height(float width) const {
    float total = 0;
    if (rules.flow == flow::stack || rules.flow == flow::column) {
        for (const widget* child : children) {
            // An item with a centre of its own adds no height, though in a column it still counts
            // for the gaps.
            const float own = child->rules.center_at ? 0 : outer_height(*child, width_within(*child, width));
            total = rules.flow == flow::stack ? std::max(total, own) : total + own;
        }
        return total + (rules.flow == flow::column ? gaps(children.size()) : 0);
    }
    const auto rows = lines(width);
    for (const auto& each : rows)
        total += each.height;
    return total + gaps(rows.size());
}

align flow_layout::alignment_of(const widget& item) const {
    const bool centres = rules.flow == flow::row || rules.flow == flow::wrap;
    // The item's own wish comes first, then the parent's, then the default of the flow.
    return item.rules.own_alignment.value_or(rules.across.value_or(centres ? align::center : align::stretch));
}

float flow_layout::width_within(const widget& item, float room) const {
    if (item.rules.center_at)
        return outer_width(item);
    const bool fills =
        rules.flow == flow::stack ? place_of(item.rules).full_width : alignment_of(item) == align::stretch;
    // Limited once more, so an item that fills the room still keeps to its maximum.
    return limited(item.rules, 0, fills ? room : std::min(room, outer_width(item)));
}

// Growers share what the others leave. When there is too little, the largest are cut down first, so a
// long text wraps before a short button is squeezed.
std::vector<float> flow_layout::share_out(std::vector<float> sizes, float room, int axis) const {
    // The sizes must run parallel to `children`, because the bounds are looked up by index. Both
    // callers pass one size for each child.
    room -= gaps(sizes.size());
    const std::vector<float> asked = sizes;
    // Finds the level at which the sizes just fill the room.
    const auto fill_to = [&](auto size_at) {
        float low = 0, high = 1 << 14;
        // Halves the range 26 times, then applies the lower end in an extra round, so the sizes
        // err on the small side. This needs sizes that do not shrink as the level rises.
        for (int round = 0; round <= 26; ++round) {
            const float level = round < 26 ? (low + high) / 2 : low;
            for (std::size_t i = 0; i < sizes.size(); ++i)
                sizes[i] = limited(children[i]->rules, axis, size_at(*children[i], asked[i], level));
            (sum(sizes) > room ? high : low) = level;
        }
    };

    // The least that a grower gets before the others have to give way.
    const auto modest = [](const widget& item, float own) {
        // A grower that wants 300 counts as 120 here; one that wants 80 counts as 80.
        return item.rules.grow > 0 ? std::min(own, 120.f) : own;
    };
    float modest_total = 0;
    for (std::size_t i = 0; i < asked.size(); ++i)
        modest_total += limited(children[i]->rules, axis, modest(*children[i], asked[i]));

    constexpr float slack = 0.01f;
    const bool all_fit = sum(asked) <= room + slack;
    // Too tight even so: everything above the level is cut to it. Wants of 50, 200 and 250 in a
    // room of 300 become 50, 125 and 125. Down a column, only growers and items that yield height
    // give way.
    if (modest_total > room + slack)
        fill_to([&](const widget& item, float own, float level) {
            return axis == 0 || item.rules.grow > 0 || item.yields_height() ? std::min(own, level) : own;
        });
    else if (std::ranges::any_of(children, [](const widget* item) { return item->rules.grow > 0; }))
        fill_to([&](const widget& item, float own, float level) {
            return std::max(all_fit ? own : modest(item, own), item.rules.grow * level);
        });
    return sizes;
}

std::vector<float> flow_layout::starts(const std::vector<float>& sizes, float room) const {
    // Nothing is negative when the sizes overflow: they then start at 0 and run over the end.
    const float free = std::max(0.f, room - sum(sizes) - gaps(sizes.size()));
    // Spreading puts the free space between the items. Three of 50 in a room of 210 without a gap
    // start at 0, 80 and 160.
    const bool spreads = rules.along == align::stretch && sizes.size() > 1;
    float at = spreads ? 0 : free * share_before(rules.along);
    std::vector<float> found;
    for (const float size : sizes) {
        found.push_back(at);
        at += size + rules.gap + (spreads ? free / float(sizes.size() - 1) : 0);
    }
    return found;
}

std::vector<flow_layout::line> flow_layout::lines(float width) const {
    std::vector<line> rows;
    const float cell = (width - gaps(rules.columns)) / float(rules.columns);
    float used = 0;
    for (widget* child : children) {
        float own = rules.flow == flow::grid ? cell : outer_width(*child);
        if (rules.flow == flow::wrap)
            own = limited(child->rules, 0, std::min(own, width));
        // A row stays on one line. The 0.1 absorbs rounding, so a grid's last column is not pushed
        // down: cells of 100 with a gap of 10 in a width of 320 reach 220 + 100 = 320, and the
        // fourth starts a new line.
        if (rows.empty() || (rules.flow != flow::row && used + own > width + 0.1f)) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().members.push_back(child);
        rows.back().widths.push_back(own);
        used += own + rules.gap;
    }
    for (auto& each : rows) {
        // Has to come before the heights, which depend on the final widths.
        if (rules.flow == flow::row)
            each.widths = share_out(each.widths, width, 0);
        for (std::size_t i = 0; i < each.members.size(); ++i) {
            const widget& member = *each.members[i];
            each.height =
                std::max(each.height, outer_height(member, limited(member.rules, 0, each.widths[i])));
        }
    }
    return rows;
}

float flow_layout::from_start(const rect& inside, float distance, float width) const {
    // From the right the distance is mirrored, and the width comes off too, as a rectangle starts
    // at its left.
    return rules.left_to_right ? inside.min.x + distance : inside.max.x - distance - width;
}

void flow_layout::place(const rect& inside) const {
    if (rules.flow == flow::stack)
        place_stack(inside);
    else if (rules.flow == flow::column)
        place_column(inside);
    else
        place_lines(inside);
}

void flow_layout::place_stack(const rect& inside) const {
    for (widget* child : children) {
        const auto place = place_of(child->rules);
        const float width = width_within(*child, inside.width());
        const float asked = place.full_height ? inside.height() : outer_height(*child, width);
        if (const auto& center = child->rules.center_at) {
            // Such an item is not cut to the parent's size, so it may stick out.
            put(*child, rect::around(inside.min + *center, {width, asked}));
            continue;
        }
        const vec2 size{width, limited(child->rules, 1, std::min(asked, inside.height()))};
        put(*child, rect::sized(inside.min + (inside.size() - size) * place.share, size));
    }
}

void flow_layout::place_column(const rect& inside) const {
    std::vector<float> heights;
    for (const widget* child : children)
        heights.push_back(outer_height(*child, width_within(*child, inside.width())));
    // Widths were settled above, so sharing out the height leaves them as they are.
    heights = share_out(heights, inside.height(), 1);
    const auto tops = starts(heights, inside.height());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float width = width_within(*children[i], inside.width());
        // A stretched item has no free space unless its maximum stops it; then it counts as
        // centred.
        const float distance = (inside.width() - width) * share_before(alignment_of(*children[i]));
        put(*children[i],
            rect::sized({from_start(inside, distance, width), inside.min.y + tops[i]}, {width, heights[i]}));
    }
}

void flow_layout::place_lines(const rect& inside) const {
    float top = inside.min.y;
    for (const auto& each : lines(inside.width())) {
        // A row's items align in the full height given to it, those of a wrap or grid in the
        // height of their own line.
        const float room = rules.flow == flow::row ? inside.height() : each.height;
        const auto distances = starts(each.widths, inside.width());
        for (std::size_t i = 0; i < each.members.size(); ++i) {
            widget& member = *each.members[i];
            const align at = alignment_of(member);
            const float width = limited(member.rules, 0, each.widths[i]);
            const float height = limited(
                member.rules, 1, at == align::stretch ? room : std::min(room, outer_height(member, width)));
            // An item kept narrower than its cell by its own bounds sits in the middle of it.
            const float left = from_start(inside, distances[i] + (each.widths[i] - width) / 2, width);
            put(member, rect::sized({left, top + (room - height) * share_before(at)}, {width, height}));
        }
        top += room + rules.gap;
    }
}

} // namespace vx::ui
