// Plays the faction's battle music. A veteran whose team is well ahead hears its faster version.
#pragma once

#include "engine/scene.h"

namespace vx {

class pl_controller;

class music_mngr final : public component {
public:
    enum class music_mode_enum { difmusic, promusic };

    explicit music_mngr(pl_controller& player) : player(player) {}

    music_mode_enum music_mode = music_mode_enum::difmusic;

    // The battle track of country `nm`, and its faster version.
    void set_music(int nm);
    void set_music_pro(int nm);

private:
    void awake() override;
    void follow_lead();

    pl_controller& player;
};

} // namespace vx
