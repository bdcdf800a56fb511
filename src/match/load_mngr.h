// The loading screen. It covers everything and outlives scenes, until its object is destroyed.
#pragma once

#include "engine/scene.h"
#include "match/scenes.h"

namespace vx {

namespace ui {
class label;
} // namespace ui

std::string loading_text(float share);

class load_mngr final : public component {
public:
    static load_mngr& create(vx::world& in);

    // Loads the scene, shows how far that has come, and removes the screen when it is done.
    void Starter(int scene = menu_scene);
    // For a caller that loads a scene by itself; from 0 to 1.
    void show_progress(float share);

    handle<ui::label> txt_msg_result;

private:
    void awake() override;
    routine follow_loading();
};

} // namespace vx
