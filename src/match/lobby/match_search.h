// The road from the menu's search button to a full room. The menu writes its choices here and into the
// coordinator's `match.selectedmode`, presses `Starter`, and draws the state below.
#pragma once

#include <optional>

#include "core/match_state.h"
#include "match/match_part.h"

namespace vx {

enum class battlegamemode { normal, duel };

inline bool is_ranked(gamemode mode) {
    return mode == gamemode::one_vs_ons || mode == gamemode::two_vs_two;
}

// Of an online mode.
inline int room_size(gamemode mode) {
    return mode == gamemode::two_vs_two || mode == gamemode::two_vs_twofr ? 4 : 2;
}

class match_search : public match_part {
public:
    explicit match_search(server_base& sv);

    // The menu's choices.
    battlegamemode battlemode = battlegamemode::normal;
    int selected_action_mode = map_kind::classic;
    // The player wants to bring an ally into a ranked two against two.
    bool iwantinvite = false;
    // Whether a faction is still to be unlocked; without it, none is.
    std::function<bool(int nm_country)> is_faction_locked;
    // The custom game is about to start: time to write its room and the local player into `match`.
    event<> on_custom_room_wanted;
    // A duel button or an invitation has changed `match.selectedmode` and `battlemode`: time to show them.
    event<> on_mode_changed;

    // Starts a search, or cancels the running one. A refusal goes to the menu's message box.
    void Starter();
    void start_request_duel();
    void start_request_duel2v2();
    // Does nothing once the battle is loading.
    void stop_search_game();
    // Ends the countdown of a room of computer players.
    void skip_wait_and_use_offline();
    // Waits for the start in the room that an invitation has opened or led to.
    void start_wait_anotherpl();

    // The search picture and radar show while this is set.
    bool search_game = false;
    bool iwant_duel = false;
    std::string txt_btn_search;
    // The lobby's countdown in seconds, while there is one.
    std::optional<int> timer_wait;
    // False during the first 5 s of a ranked search.
    bool can_start_new_game() const { return real_time() >= cancellable_from; }
    // Lifts that guard, for an invitation accepted during a search.
    void allow_new_game();

    bool chk_xp_need_online() const;
    // True, with a message and a change to the first faction, when the stored one is locked.
    bool chk_cant_select_country();
    // How many seconds to wait for people before computer players step in.
    int get_timer_for_pl_offline();

private:
    bool may_go_online();
    void start_duel(gamemode mode);
    void start_custom_game();
    void start_tutorial();
    void show_search();
    routine starter_enum();
    task<void> join_room();
    void request_room();
    task<bool> poll_room(bool gives_up, bool invite_may_wait);

    routine_slot game_searcher;
    double cancellable_from = 0;
    // The connection on which the room request went.
    int asked_on = 0;
    bool alert_must_wait = false;
};

} // namespace vx
