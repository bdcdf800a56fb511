// Takes a full room from the menu into its battle: loads the scene, waits for the other players, and starts
// the match.
#pragma once

#include <optional>

#include "core/player/local_relay.h"
#include "match/match_part.h"

namespace vx {

class load_mngr;

enum class sv_mode { mainmenu, searching, battle };

class match_setup : public match_part {
public:
    explicit match_setup(server_base& sv);

    // A battle from its load on; back in the menu when it is left, so that the start-up requests may run
    // again, which they never would if the first battle came before they had finished.
    sv_mode mysv_mode = sv_mode::mainmenu;

    // From the first step of loading until the battle is left. It blocks searches and invitations.
    bool game_ready = false;
    // The text of the panel that asks the player to wait for the others; nothing while it is hidden.
    std::optional<std::string> txt_panel_wait_others;
    // The battle scene has been built, so a result can be shown.
    bool scene_ready() const { return loaded; }

    // A ranked, duel or friends' match, online or against the computer players who stood in.
    void load_match();
    // The custom game, the tutorial or a recording.
    void load_full_offline();

    void stop();
    void reset();

private:
    routine build_battle_scene(int index);
    void begin();
    routine load_scene();
    routine loadingprp();
    routine loadingprp_full_offline();
    task<bool> wait_for_start();
    void initilize_player_ctrl();
    void set_time();

    local_relay offline_road;
    routine_slot loading;
    handle<load_mngr> screen;
    bool loaded = false;
};

} // namespace vx
