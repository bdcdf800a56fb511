/*
 * Shows how far a scene load has come, on an object that is kept across scenes. Starter begins the
 * load and then a routine that copies the progress into the status label once a frame and finally
 * destroys the object, and the screen with it.
 */
#include "match/load_mngr.h"

#include <fmt/core.h>

#include "engine/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/splash.h"

namespace vx {

std::string loading_text(float share) {
    // Rounded to a whole number: a share of 0.256 reads 26%.
    return fmt::format("در حال بارگذاری... {:.0f}%", share * 100);
}

load_mngr& load_mngr::create(vx::world& in) {
    auto& holder = in.create("loading");
    holder.keep_across_scenes();
    return holder.add<load_mngr>();
}

void load_mngr::awake() {
    // A simulated player has no screen.
    if (!world().find_service<ui::canvas>())
        return;
    auto& root = ui::mount(self(), "loading", ui::layer::top);
    root.add<splash>();
    auto& status = root.add<ui::column>().anchored(ui::anchor::bottom).width(640).margin({.bottom = 80});
    txt_msg_result = status.add<ui::label>().named("txt_msg_result").heading().centered();
    show_progress(0);
}

void load_mngr::Starter(int scene) {
    world().scenes().load(scene);
    run(follow_loading());
}

void load_mngr::show_progress(float share) {
    // Without a canvas, awake leaves this handle empty, and progress is dropped quietly.
    if (txt_msg_result)
        txt_msg_result->text(loading_text(share));
}

routine load_mngr::follow_loading() {
    for (const auto& scenes = world().scenes(); scenes.loading(); co_await next_frame())
        show_progress(scenes.progress());
    self().destroy();
}

} // namespace vx
