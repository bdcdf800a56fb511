// The picture behind the start-up and loading screens: the game's name over a sweeping radar.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class splash final : public ui::chained<splash> {
public:
    splash() { blocks_touches = true; }

private:
    void attached() override;
    void draw(ui::draw_list& out) const override;
    void draw_hills(ui::draw_list& out, float height, float shift, color fill) const;
};

} // namespace vx
