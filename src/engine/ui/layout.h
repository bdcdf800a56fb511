// How a widget is sized and how it places its children. Rows run right to left, so `start` is the right.
#pragma once

#include <optional>

#include "engine/ui/rect.h"

namespace vx::ui {

enum class flow {
    stack,  // on top of one another; each fills it, unless anchored or of fixed size
    row,    // side by side, centred in height; when space is short, the widest give way
    column, // top to bottom, each at full width
    wrap,   // rows that break when full
    grid,   // rows of equal cells
};

// `stretch` fills across the flow; along it, it spreads the free space between the children.
enum class align { start, center, end, stretch };

// A child's place in a stack. The `_edge` ones run the whole length of that side.
enum class anchor {
    top_left,
    top,
    top_right,
    left,
    center,
    right,
    bottom_left,
    bottom,
    bottom_right,
    top_edge,
    bottom_edge,
    left_edge,
    right_edge,
    fill,
};

struct edges {
    float top = 0, right = 0, bottom = 0, left = 0;

    vec2 total() const { return {left + right, top + bottom}; }
    rect inside(const rect& area) const {
        return {area.min + vec2(left, top), area.max - vec2(right, bottom)};
    }
};

struct layout_rules {
    vec2 fixed{-1}; // negative: by content
    vec2 min{0}, max{1e6f};
    float grow = 0;
    edges margin, padding;
    ui::anchor anchor = anchor::fill;
    std::optional<align> own_alignment;
    vec2 offset{};
    std::optional<vec2> center_at;

    ui::flow flow = flow::stack;
    float gap = 0;
    int columns = 1;
    std::optional<align> across;
    align along = align::start;
    bool left_to_right = false;
};

} // namespace vx::ui
