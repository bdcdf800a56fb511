// Plays a recorded match: loads its map as for an offline match that nobody commands, and carries out the
// recorded commands at their pace.
#pragma once

#include <filesystem>
#include <string_view>

#include "match/match_part.h"
#include "protocol/lobby.h"

namespace vx {

struct replay;
struct replay_action;
struct buiding_strc;
struct strct_card;
struct strct_money;

class replay_mngr : public match_part {
public:
    explicit replay_mngr(server_base& sv);

    // Takes the file, or the folder that holds it. Throws a replay_error that says what is wrong with it.
    void start(const std::filesystem::path& file_path);

    // Switches between normal and threefold speed.
    void fast_mode();
    bool is_fast() const;
    // The last command has been played.
    bool finished() const { return room_data && played; }
    // For the details panel, after each command: each player's money as the replay counts it, and as the
    // player last reported it.
    const std::vector<std::string>& player_detailes() const { return list_txt_player_detailes; }
    // A recorded chat line, to be shown without any check.
    event<const strct_chat_msg&> on_chat_line;
    // When set, the recording's commands are not played: only the map, the players and the clock.
    bool dont_act = false;

    static bool ValidateJSON(std::string_view text);

private:
    replay LoadDataFromFile(std::filesystem::path file_path) const;
    routine timer_round_offline();
    routine PlayReplay();
    void carry_out(const replay_action& action);
    void spawn_build_item(const buiding_strc& placement);
    void set_data_card(const strct_card& card);
    void set_data_money(const strct_money& transfer);
    void set_data_money_ally(const strct_money& transfer);
    void move_money(const strct_money& transfer, bool ally);
    void charge(const std::string& netid, int reported_money, int cost);
    void set_detailes_player();

    std::shared_ptr<const replay> room_data;
    std::vector<int> list_last_money_players;
    std::vector<std::string> list_txt_player_detailes;
    bool played = false;
};

} // namespace vx
