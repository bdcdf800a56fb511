// The records of players, rooms and chat that the game and the game server exchange.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// A player of a room, with the figures of the running match.
struct player_model {
    std::uint16_t conn_id = 0;
    int nm_spawn = 0;
    std::string netid;    // the account id, or a computer player's id
    std::string username; // the account id
    std::string name;
    std::string clan_name;
    std::string clan_code;
    std::string uniqe_code;
    bool ready = false;
    int dificulty = 0; // of a computer player, 0 to 3
    int nm_country = 0;
    int xp = 0;
    int battlepass_mode = 0;
    std::string teamtag; // "team0" or "team1"
    float damage = 0;    // the health level that is left
    float oil = 0;
    float zone = 0;
    int money = 0;                // as last reported with a command
    int building_xplode = 0;      // enemy buildings destroyed
    int ownerbuilding_xplode = 0; // own buildings lost
    int building_created = 0;
    int nm_shoot_missile = 0;
    bool leftroom = false;
};

// An ally, a pending alliance request or a search result.
struct pl_data_lite {
    std::uint16_t conn_id = 0;
    std::string username; // the account id
    std::string uniqe_code;
    std::string name;
    std::string clan_name;
    std::string clan_code;
    int nm_country = 0;
    int xp = 0;
    int battlepass_mode = 0;
    bool is_online = false;
};

inline constexpr int battle_mode_count = 3;

// A room before, during or after its match. The match history is a list of these.
struct room_model {
    std::string room_id;
    std::string creator;
    std::string created_time; // both times as in protocol/date_time.h
    std::string start_time;
    std::string room_name;
    std::uint16_t max_player = 0; // 2 or 4
    bool is_private = false;
    bool is_friendly = false; // unrated
    bool is_game_start = false;
    bool room_ready = false; // full, so the players load the battle
    bool is_game_end = false;
    std::string winner; // a team tag
    int battle_port = 0;
    int battle_mode = 0; // the map kind: classic 0, ground battle 1, new ground battle 2
    std::vector<player_model> players;
};

// The values of strct_chat_msg::MsgType that are delivered.
inline constexpr const char* chat_type_world = "World";
inline constexpr const char* chat_type_battle = "Battle";

// A chat line. The game server fills in everything about the sender, and both times.
struct strct_chat_msg {
    std::string SenderId;
    std::string SenderName;
    int sender_xp = 0;
    bool have_battlepass = false;
    bool is_admin = false;
    std::string Senderclan;
    int Senderclanpic = 0;
    std::string MsgText;
    std::string MsgTime; // when it was posted
    std::string svTime;  // when it was delivered
    std::string MsgType;
    std::string RoomId;
    std::string TeamTag;
    std::string ToPlayer; // the addressee of an ally line; empty for the whole room
};

} // namespace vx
