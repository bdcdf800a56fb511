// One client of the load measurement: a UDP socket of its own that finds a match, and then only talks.
#pragma once

#include "protocol/bytes.h"

#include <chrono>
#include <memory>
#include <string>

struct _ENetHost;
struct _ENetPeer;

namespace vx::knock {
class knocking_connect;
}

namespace vx::lab {

// When each match message was sent, and how long each copy of it took to come back.
struct load_tally {
    std::vector<std::chrono::steady_clock::time_point> sent_at;
    std::vector<float> delays_ms;
    int playing = 0;
};

class load_client {
public:
    load_client(std::uint16_t port, std::string account, std::string token, load_tally& tally);
    load_client(const load_client&) = delete;
    ~load_client();

    int socket() const;
    // Takes in what has arrived, and answers it.
    void service();
    // The next step towards a running match; the game, too, repeats these until they are answered.
    void seek_match();
    // Four positions to each card, which is numbered and acknowledged.
    void send_match_message();

private:
    void send(const auto& message);
    void receive(byte_view packet);
    void count_arrival(std::size_t serial);

    std::string account;
    std::string token;
    load_tally& tally;
    _ENetHost* host = nullptr;
    _ENetPeer* peer = nullptr; // once the server has answered the knock
    std::unique_ptr<knock::knocking_connect> knocking;
    std::string room_id;
    bool playing = false;
    int messages_sent = 0;
    std::vector<int> numbers_seen;
};

} // namespace vx::lab
