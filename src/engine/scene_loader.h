// Scenes by index. A scene is a routine that makes its objects, over several frames if it is large.
#pragma once

#include <map>

#include "engine/event.h"
#include "engine/scheduler.h"

namespace vx {

class world;

class scene_loader : public routine_owner {
public:
    // The builder reports through `set_progress`. It may be a capturing lambda: the loader keeps it.
    using builder = std::function<routine()>;

    explicit scene_loader(world& home);

    void define(int index, builder build);
    // From the next frame: destroys the present scene and builds the new one. A load in progress is
    // given up. Throws std::out_of_range for an index that has no scene.
    void load(int index);

    int current() const { return index_now; }
    bool loading() const { return job.running(); }
    float progress() const { return share; }
    void set_progress(float done) { share = done; }

    event<int> on_loaded;

private:
    routine replace_scene(int index, builder build);

    world& home;
    std::map<int, builder> builders;
    routine_slot job;
    int index_now = -1;
    float share = 1;
};

} // namespace vx
