#include "engine/scene_loader.h"

#include "engine/world.h"

namespace vx {

scene_loader::scene_loader(world& home) : routine_owner(home.clock()), home(home) {}

void scene_loader::define(int index, builder build) {
    builders[index] = std::move(build);
}

void scene_loader::load(int index) {
    job.restart(replace_scene(index, builders.at(index)));
}

routine scene_loader::replace_scene(int index, builder build) {
    share = 0;
    co_await next_frame();
    home.destroy_scene();
    // The old objects are gone by the end of this frame.
    co_await next_frame();
    index_now = index;
    co_await build();
    share = 1;
    job.stop();
    on_loaded(index);
}

} // namespace vx
