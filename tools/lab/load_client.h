// One client of the load measurement: a UDP socket of its own that finds a match, and then only talks.
#pragma once

#include "protocol/bytes.h"
#include "protocol/commands.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

struct _ENetHost;
struct _ENetPeer;

namespace vx::knock {
class knocking_connect;
}

namespace vx::lab {

// What the clients of one process sent, and how long each copy of it took to come back. A message carries the
// time it was sent, and the steady clock is the machine's, so its copy may reach a client in another process.
struct load_tally {
    std::int64_t sent = 0;
    std::vector<float> delays_ms;
    int playing = 0;
    int disconnected = 0;
};

class load_client {
public:
    // `source` is the loopback address that the client speaks from, as if each player had a line of its own.
    load_client(const std::string& source, std::uint16_t port, std::string account, std::string token,
                load_tally& tally);
    load_client(const load_client&) = delete;
    ~load_client();

    int socket() const;
    // Takes in what has arrived, and answers it.
    void service();
    // The next step towards a running match; the game, too, repeats these until they are answered.
    void seek_match();
    // Four positions to each card, which is numbered and acknowledged.
    void send_match_message();

    // For a player who is out to cheat: a fresh search once a match is over, its room's team, a report of a
    // result, and a walk out of the room.
    void search_again();
    bool is_playing() const { return playing; }
    const std::string& team_tag() const { return team; }
    void report_winner(const std::string& winner);
    void leave_room();
    // Its slot in the room, which its object ids name, and commands in its own name about any object.
    int slot() const { return seat; }
    void place(const buiding_strc& building);
    void take_back(const std::string& uid);
    void blow_up(const std::string& uid);
    void claim_zone(float total);
    void claim_oil(float total, int sequence);
    void use_card(const strct_card& card);
    void move(const std::string& uid, glm::vec3 to);
    void claim_rig(int index, const std::string& owner, const std::string& team);
    void give_ally(const std::string& to, int amount);
    void report_theft(const std::string& thief, int amount);
    // A line of world chat, and what has come back of the chat: lines by sender, and the server's alerts.
    void chat(const std::string& text);
    int lines_from(const std::string& sender) const;
    int alerts() const { return alerts_seen; }
    bool registered() const { return registered_at_lobby; }
    // Two players to a room unless this is set before the client has connected.
    std::uint16_t room_size = 2;
    // The faction that it plays, by number; set it before the client has connected.
    int faction = 0;
    // A client that only chats does not search for a match.
    bool searches = true;

private:
    void send(const auto& message);
    void receive(byte_view packet);
    void count_arrival(std::string_view sent_at);

    std::string account;
    std::string token;
    std::int64_t passes_made = 0;
    std::uint32_t cookie = 0; // of the connection under way
    load_tally& tally;
    _ENetHost* host = nullptr;
    _ENetPeer* peer = nullptr; // once the server has answered the knock
    std::unique_ptr<knock::knocking_connect> knocking;
    std::string room_id;
    std::string team;
    int seat = -1;
    bool moved = false;
    bool on_battle_port = false; // where the game says that it is ready
    bool playing = false;
    bool connected = true;
    int messages_sent = 0;
    int transfers_sent = 0;
    std::unordered_set<int> numbers_seen;
    std::map<std::string, int> lines_by_sender;
    int alerts_seen = 0;
    bool registered_at_lobby = false;
};

} // namespace vx::lab
