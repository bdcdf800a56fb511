// A list that scrolls: a column, or a row when it is sideways. Add the entries straight to it; for tiles,
// add a wrap or a grid. It asks for the room of its entries, and does with whatever it gets.
// An entry with drag callbacks can be dragged out across the list's direction.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

enum class scrolling { vertical, sideways };

class scroll : public chained<scroll> {
public:
    explicit scroll(scrolling direction = scrolling::vertical);

    // 0 for sideways and 1 for vertical.
    int axis() const { return along; }
    // How far it has moved from its start, and how far it can.
    float position() const;
    float reach() const;

    void scroll_to(float distance);
    void scroll_to_end() { scroll_to(reach()); }
    // Moves just enough to show one of its descendants.
    void reveal(const widget& entry);
    // Ends its coasting; true when it was still too fast to aim at.
    bool halt();

private:
    void place_content(const rect& inside) override;
    bool yields_height() const override { return along == 1 && layout().fixed.y < 0; }
    bool is_control() const override { return overflow > 0; }
    bool takes_drags() const override { return overflow > 0; }
    void dragged(const pointer& finger) override;
    void drag_ended() override;
    void draw_over(draw_list& out) const override;

    // The way that the entries move on the screen as the position grows.
    float sign() const { return along == 0 && !layout().left_to_right ? 1.f : -1.f; }
    routine coast();

    int along;
    float travelled = 0, overflow = 0;
    // Units a second, and the last moment and place at which that was taken.
    float speed = 0, sampled_position = 0;
    double sampled_at = -1;
    routine_slot coasting;
};

} // namespace vx::ui
