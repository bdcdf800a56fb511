// The end panel. It unfolds step by step: the banner, the rank, the experience table, the player's standing,
// the other players and the way back to the menu.
#pragma once

#include "battleui/result/match_end.h"
#include "engine/ui/panel.h"

namespace vx {

namespace ui {
class button;
class label;
} // namespace ui
class player_summary;
class rank_progress;
class slot_result_match_end;
class ui_mngr;
class xp_table;

class result_screen final : public ui::panel {
public:
    result_screen(ui_mngr& hud, const match_outcome& outcome);

    // Writes the banner.
    void show_msg_result(const std::string& text) { show_in_banner(text); }
    // Loads a scene by itself, with its progress in the banner. It leaves the coordinator as it is, so
    // nothing in the game leaves a battle this way.
    void loadingprp(int numlvl) { run(show_loading(numlvl)); }

private:
    // How the four screens differ.
    struct variant;
    static const variant& variant_of(const match_outcome& outcome);

    void attached() override;
    void add_banner(ui::widget& to);
    void add_buttons(ui::widget& to);
    void add_upload_status(ui::widget& to);
    routine show_anim();
    routine show_loading(int numlvl);
    void incrrease_xp(int from, int to, seconds duration);
    void show_in_banner(const std::string& text);

    void request_reward_video();
    // Shows the rewarded video that the second network already holds.
    void show_reward_vid();
    void act_reward_vide();

    ui_mngr& hud;
    const match_outcome outcome;
    const variant& screen;
    int earned = 0;
    bool get_reward_vid = false;
    routine_slot counting;

    ui::widget *banner, *statistics;
    ui::label *txt_must_wait_send_data, *txt_msg_result, *txt_static_amar_war;
    ui::button *btn_back_to_main, *btn_video_double;
    rank_progress* rank;
    xp_table* table;
    player_summary* summary;
    slot_result_match_end* slot_result_end;
};

} // namespace vx
