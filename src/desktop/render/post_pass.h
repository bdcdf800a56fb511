// Takes the world's picture to the screen, with the bloom, sharpening and grading that are switched on.
#pragma once

#include <map>

#include "desktop/gl/program.h"
#include "desktop/gl/target.h"
#include "desktop/render/screen_cover.h"

namespace vx {

struct graphics_options;

class post_pass {
public:
    post_pass();
    // Fills the target that is being drawn into.
    void draw(const gl::texture& scene, const graphics_options& options, render_figures& figures);

private:
    void spread_glow(const gl::texture& scene, render_figures& figures);
    const gl::program& finish_for(const graphics_options& options);

    screen_cover cover;
    gl::program pick_glow, blur;
    gl::target glow, spare;
    std::map<std::string, gl::program> finishes; // one for each mix of effects, so that none pays for another
};

} // namespace vx
