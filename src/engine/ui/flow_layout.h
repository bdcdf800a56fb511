// Measures and places the children of one widget. Widths are settled first, and heights follow from them.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class flow_layout {
public:
    explicit flow_layout(const widget& parent);

    float width() const;
    float height(float width) const;
    void place(const rect& inside) const;

    // One widget, margins included.
    static float outer_width(const widget& item);
    static float outer_height(const widget& item, float width);
    static void put(widget& item, const rect& slot);

private:
    using items = std::vector<widget*>;
    // One row of children, with their widths.
    struct line {
        items members;
        std::vector<float> widths;
        float height = 0;
    };

    std::vector<line> lines(float width) const;
    std::vector<float> share_out(std::vector<float> sizes, float room, int axis) const;
    std::vector<float> starts(const std::vector<float>& sizes, float room) const;
    float width_within(const widget& item, float room) const;
    align alignment_of(const widget& item) const;
    float gaps(std::size_t count) const { return count > 1 ? rules.gap * float(count - 1) : 0; }
    float from_start(const rect& inside, float distance, float width) const;

    void place_stack(const rect& inside) const;
    void place_column(const rect& inside) const;
    void place_lines(const rect& inside) const;

    const layout_rules& rules;
    items children;
};

} // namespace vx::ui
