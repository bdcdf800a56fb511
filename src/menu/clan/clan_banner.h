// A clan's logo on its background. The back end numbers both from 1; a number without a picture gets the
// nearest one.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class clan_banner final : public ui::chained<clan_banner> {
public:
    static constexpr int logos = 10, backgrounds = 6;

    clan_banner(int pic, int bg_pic);

private:
    void draw(ui::draw_list& out) const override;

    int logo, background;
};

} // namespace vx
