// The connection to the game server. It logs in once the start data has arrived, registers on every new
// connection, comes back by itself after a loss (with a new client after a long one), and hands each message
// to the part that asked for it.
#pragma once

#include "engine/device/udp_client.h"
#include "match/match_part.h"
#include "protocol/message_router.h"

namespace vx {

enum class sv_conn { sv_disconected, sv_connecting, sv_conected };

class game_connection : public match_part {
public:
    static constexpr float no_rtt = -9999;

    explicit game_connection(server_base& sv);

    // Makes a new client and connects, unless a connection stands or is being made.
    void Login();
    // One attempt, unless one is in flight or none is needed.
    void Connect();
    // The connection comes back by itself after "client_reconnect_time".
    void disconnect();
    // For a battle without the server, and after it.
    void suspend();
    void resume();
    // Lets attempts be made again, without making one.
    void allow_connect() { not_need_connect = false; }
    // Stops further attempts, leaving the connection as it is.
    void refuse_connect() { not_need_connect = true; }
    // Moves to entry `n` of the server list, or says why not.
    void change_lobby_server(int n);

    // From the login on.
    bool is_run() const { return Client != nullptr; }
    sv_conn sv_connection_status() const;
    bool connected_to_sv() const { return sv_connection_status() == sv_conn::sv_conected; }
    // The battle screen's network warning: shown while an online room that is ready has no connection, and
    // hidden once the connection is back. A new battle screen starts with it hidden.
    bool net_img_shown = false;

    // The id that the server gave the connection, taken when it is made.
    std::uint16_t mysvid = 0;
    bool registered = false;
    // Counts registrations: a request that was sent under an earlier one may be lost.
    int session = 0;
    // Counts connections to the server.
    int connections = 0;
    // In milliseconds.
    float rtt = no_rtt, jitter = 0;
    // The round trip last measured while connected.
    float previousRtt = 0;
    // Disconnections since the battle loaded.
    int nm_dc = 0;
    // A developer's switch: connect to the test server on the local network.
    bool is_local = false;
    std::string local_server_ip = "192.168.1.10";
    // For the menu's developer line; empty unless the developer's server is chosen.
    std::string txt_debuglogin;

    // Every login, before its tests of the connection: the menu fills its profile from the store.
    event<> on_login;
    event<> on_registered;
    // The server knows a newer app: the menu, if there is one, opens its update panel.
    event<> on_update_required;
    // What came from the former server, invitation cards and world chat, is void.
    event<> on_server_changed;

    // False when there is no connection.
    template <class Message>
    bool send(const Message& message) {
        return send_packet(encode(message), Message::mode);
    }
    bool send_packet(byte_view packet, send_mode mode) { return Client && Client->send(packet, mode); }
    template <class Message>
    void on(auto handler) {
        router.on<Message>(handler);
    }
    // Drops and logs what is not a sound message.
    void receive(byte_view packet);

private:
    routine pump();
    void watch_connection(float dt);
    void DidConnect();
    void PlayerLeft(std::uint16_t id);
    void DidDisconnect(const char* what, const char* why);
    void ScheduleReconnect();
    void pl_dc();
    void registercompleted(float newest_app_version);
    void recive_lobby_address(const std::string& address, const std::string& port);
    void use_lobby(const std::string& address, const std::string& port);
    routine reconnect_later();
    void log_out();
    void pause(bool paused);
    void show_developer(const char* what);

    std::unique_ptr<udp_client> Client;
    message_router<> router;
    routine_slot pumping, reconnecting;
    bool not_need_connect = false;
    std::string end_point;
    // Seconds without a connection, and how many of them lose a ready room.
    float timer = 0, interval = 5;
    // A reconnect is scheduled, and no attempt has started since.
    bool is_invoking_reconnect = false;
    std::chrono::steady_clock::time_point pauseStartTime;
};

} // namespace vx
