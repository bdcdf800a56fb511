// Widgets that only arrange their children. See `flow` in layout.h for how each does so.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

struct stack : chained<stack> {};

struct row : chained<row> {
    row() { arrange_as(flow::row).gap(theme::gap); }
};

struct column : chained<column> {
    column() { arrange_as(flow::column).gap(theme::gap); }
};

struct wrap : chained<wrap> {
    wrap() { arrange_as(flow::wrap).gap(theme::gap); }
};

struct grid : chained<grid> {
    explicit grid(int columns) {
        arrange_as(flow::grid).gap(theme::gap);
        change().columns = std::max(1, columns);
    }
};

// Pushes its neighbours apart.
struct spacer : chained<spacer> {
    spacer() { grow(); }
};

} // namespace vx::ui
