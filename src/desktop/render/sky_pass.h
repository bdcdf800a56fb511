// The sky: haze at the horizon, blue overhead, with thin clouds.
#pragma once

#include "desktop/gl/program.h"
#include "desktop/render/scene_view.h"
#include "desktop/render/screen_cover.h"

namespace vx {

class sky_pass {
public:
    sky_pass();
    // Over a target that was cleared to the haze's colour.
    void draw(const scene_view& view) const;

private:
    gl::program shader;
    screen_cover cover;
};

} // namespace vx
