// A recorded match, and its file "battle_data.txt": the game server writes it and the game plays it.
#pragma once

#include "protocol/commands.h"
#include "protocol/date_time.h"
#include "protocol/lobby.h"

#include <stdexcept>
#include <variant>

namespace vx {

inline constexpr const char* replay_file_name = "battle_data.txt";

enum class data_str_replay : int {
    building,
    card,
    skin,
    money,
    sticker,
    explode_obj,
    explode_airplane,
    disable_obj,
    disconnect,
    reconnect,
    left,
    money_ally,
    chat, // any other number in a file is a chat line too
};

struct replay_action {
    date_time date_act;
    // As the file gives it: a number beyond the named kinds, read as a chat line, keeps its value.
    data_str_replay data_mode = data_str_replay::building;
    // Explosions, refusals and a player's comings and goings are object_events. They and stickers are
    // written for whoever looks into a match, but are not played, and so read back as nothing.
    std::variant<std::monostate, buiding_strc, strct_card, strct_data_skin, strct_money, strct_sticker,
                 object_event, strct_chat_msg>
        data;
    // The record and its time as the file holds them, for the log. Empty in what is being written.
    std::string recorded, recorded_time;
    // What is wrong with an action that does not read; empty for one that does. Without `timed`, not even its
    // time could be read.
    std::string fault;
    bool timed = true;
};

struct replay {
    std::string room_id;
    date_time start_time;
    date_time end_time;
    std::string winner_team;
    int battle_mode = 0; // the map kind
    std::vector<player_model> players;
    std::vector<replay_action> actions;
    // False for a file without the action list, which cannot be played; an empty list can.
    bool has_action_list = true;
};

struct replay_error : std::runtime_error {
    using runtime_error::runtime_error;
    replay_error(const std::string& what, int line, int column)
        : runtime_error(what), line(line), column(column) {}
    // Where, in the text that is not JSON, it goes wrong; 0 when it is JSON of the wrong shape.
    int line = 0, column = 0;
};

// Empty for a JSON text; otherwise what is wrong with it, and where.
std::string json_syntax_fault(std::string_view text);

std::string write_replay(const replay& match);

// Throws a replay_error that says what is wrong with the file, and where. What it returns has one to four
// players. An action that does not read is kept with its fault, and the actions before it still play.
replay read_replay(std::string_view text);

} // namespace vx
