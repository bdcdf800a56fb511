// The match that the player asks for: its mode, size and map kind. It keeps the coordinator in step with the
// choice, and refuses a change while the coordinator is busy.
#pragma once

#include <array>

#include "engine/event.h"

namespace vx {

class server_base;
class ui_menu;

// In the order of the drop-down, as "last_mode_selected" holds them.
enum class mode_item { tutorial, ranked, duel, friendly, offline };

// The offline game against computer players. Each field is the index of a choice.
struct custome_game_mode {
    struct slot_custome_player {
        // The easiest: a player who has just finished the tutorial wins against it, and none harder.
        int player_country, player_teamtag, player_dificulty = 0;
    };
    // The first is the player, whose faction is the stored one. The teams are even with two players and
    // with four, so that changing the count needs no new teams.
    std::array<slot_custome_player, 4> players{{{0, 0}, {2, 1}, {4, 0}, {1, 1}}};
    int count_player = 0;
    int time_mode = 0; // the first choice has a time limit
    int money_mode = 0;
};

class mode_choice : public trackable {
public:
    explicit mode_choice(ui_menu& menu);

    mode_item mode() const { return item; }
    bool two_against_two() const;
    // The item of the player-count drop-down, which the offline set-up does not use.
    int player_count_item() const { return count_player; }
    const char* title() const;
    // Something here has changed, or a change was refused: time to show the choice again.
    event<> on_changed;
    // Likewise for the map kind and its locks.
    event<> on_map_kind;

    void change_item_mode(mode_item to);
    // By gamemode; other values do nothing. The duel wish stays as it is.
    void changemode(int nm);
    void change_player_count(int index);
    // Applies the present choice again.
    void calculate_mode() { choose(item, count_player); }

    bool map_kind_enabled(int kind) const;
    void select_action_mode(int kind);

    // After a change to this, call `chk_custome`.
    custome_game_mode custom;
    void select_country_in_custome(int nm);
    // Builds the offline room.
    void chk_custome();
    // Room player `nmpl` as a computer player of that faction, team and difficulty.
    void set_player_full_offline(int nmpl, int nm_country, int nm_team, int nm_dificulty);

    // The friend chooser of two against two: placed in the first lobby slot by that mode's choice, and gone
    // with everything else in the slots.
    bool friend_chooser() const { return chooser_placed; }

    // The search button, and the duel buttons.
    void starter();
    void start_duel(bool two_against_two);

private:
    bool may_change() const;
    bool choose(mode_item to, int count);
    void select_mode();
    void follow_coordinator();
    void choose_newest_map_kind();

    ui_menu& menu;
    server_base& sv;
    mode_item item = mode_item::tutorial;
    int count_player = 0;
    bool chooser_placed = false;
};

} // namespace vx
