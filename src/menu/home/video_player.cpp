#include "menu/home/video_player.h"

#include "core/safe_calculator.h"
#include "engine/graphics/environment.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/home/harbour_scene.h"

namespace vx {

void video_player::start() {
    auto& root = ui::mount(self(), "background");
    root.send_to_back();
    // The video waits for the menu to start.
    still = root.add<ui::panel>(ui::surface::backdrop);
}

bool video_player::safe_mode() const {
    return world().service<safeCalculator>().GetInt("safe_mode_active", 0) == 1;
}

void video_player::Starter_video() {
    if (safe_mode() || clip)
        return;
    clip = self().create_child("clip");
    if (world().find_service<graphics_options>())
        clip->add<harbour_scene>();
    if (still)
        still->hide();
}

// Only stored: the menu reads it when it next starts the video.
void video_player::on_off_safe_mode(bool on) {
    world().service<safeCalculator>().set_chksum("safe_mode_active", int(on));
}

} // namespace vx
