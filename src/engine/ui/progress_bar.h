// A bar that fills from the right. Children, such as a centred label, lie over it.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class progress_bar : public chained<progress_bar> {
public:
    explicit progress_bar(float share = 0, color tint = theme::accent);

    // From 0 to 1.
    progress_bar& value(float to);

private:
    void draw(draw_list& out) const override;

    float share = 0;
    color ink;
};

} // namespace vx::ui
