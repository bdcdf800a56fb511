#include "server/relay/memory_directory.h"
#include "server/relay/raw_client.h"
#include "server/relay/relay_server.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// A connection that finishes ENet's handshake and then says nothing, as one that never registers.
class silent_connection {
public:
    explicit silent_connection(std::uint16_t port) {
        ENetAddress address{.port = port};
        enet_address_set_host_ip(&address, "127.0.0.1");
        knock::knocking_connect knocking(*host, address, channel_count);
        for (int turn = 0; turn < 5000 && !(peer = knocking.step()); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    silent_connection(const silent_connection&) = delete;
    ~silent_connection() { enet_host_destroy(host); }

    // Whether the server let it connect, and has not closed it a moment later.
    bool held() {
        bool connected = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (ENetEvent event; std::chrono::steady_clock::now() < until;)
            if (enet_host_service(host, &event, 10) > 0) {
                enet_packet_destroy(event.packet);
                connected = event.type == ENET_EVENT_TYPE_CONNECT ||
                            (connected && event.type != ENET_EVENT_TYPE_DISCONNECT);
            }
        return connected;
    }

    void close() {
        enet_peer_disconnect_now(peer, 0);
        enet_host_flush(host);
    }

private:
    ENetHost* host = enet_host_create(nullptr, 1, channel_count, 0, 0);
    ENetPeer* peer = nullptr;
};

TEST(relay_server, lets_one_address_hold_few_connections_that_have_not_registered) {
    memory_directory accounts;
    accounts.add("a", "token");
    relay_server server({.unregistered_per_address = 2}, accounts);
    silent_connection first(server.port()), second(server.port()), third(server.port());
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(second.held());
    EXPECT_FALSE(third.held());
    // A place that frees is a real player's, and a registered player holds none.
    first.close();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    raw_client a(server.port(), "a");
    silent_connection fourth(server.port());
    EXPECT_TRUE(fourth.held());
}

// A stranger with a stock of accounts registers them all from one address, and fills the server with them.
TEST(relay_server, gives_a_newcomer_to_a_full_server_the_place_of_an_idle_connection_of_the_busiest_address) {
    memory_directory accounts;
    for (const char* each : {"h1", "h2", "h3", "h4", "p"})
        accounts.add(each, "token");
    const auto fill = [&](const relay_server& server) {
        std::vector<std::unique_ptr<raw_client>> held;
        for (const char* each : {"h1", "h2", "h3", "h4"})
            held.push_back(std::make_unique<raw_client>(server.port(), each, "token", false, "127.0.7.1"));
        return held;
    };

    const relay_server idle({.max_clients = 4}, accounts);
    const auto idling = fill(idle);
    EXPECT_NO_THROW(raw_client(idle.port(), "p", "token", false, "127.0.0.1"));

    // Who waits in a room, or plays, keeps the place.
    const relay_server seated({.max_clients = 4}, accounts);
    const auto sitting = fill(seated);
    for (const auto& each : sitting) {
        each->say(to_server::findroom{{.max_player = 2, .players = {{}}}});
        each->next<to_client::youroom>();
    }
    EXPECT_THROW(raw_client(seated.port(), "p", "token", false, "127.0.0.1"), std::runtime_error);
}

// Two players find a match from the lobby; the room says where it is played.
room_model match_in_lobby(raw_client& a, raw_client& b) {
    std::string id;
    for (raw_client* each : {&a, &b}) {
        each->say(to_server::findroom{{.max_player = 2, .players = {{}}}});
        id = each->next<to_client::youroom>().room_id;
    }
    a.say(to_server::roominfo{id, "a"});
    return *a.next<to_client::roominfo>().room;
}

TEST(relay_server, serves_a_match_over_udp_and_keeps_its_result_when_stopped) {
    memory_directory accounts;
    accounts.add("a", "token");
    accounts.add("b", "token");
    std::optional<relay_server> server(std::in_place, relay_options{}, accounts);
    EXPECT_THROW(relay_server({.port = server->port()}, accounts), std::runtime_error);

    raw_client a(server->port(), "a");
    raw_client b(server->port(), "b");
    server->ally_requested({.username = "b"}, "a");
    EXPECT_TRUE(a.next<to_client::prompt_req>().player.is_online);

    std::string id;
    for (raw_client* each : {&a, &b}) {
        each->say(to_server::findroom{{.max_player = 2, .players = {{}}}});
        id = each->next<to_client::youroom>().room_id;
    }
    for (raw_client* each : {&a, &b}) {
        each->say(to_server::ready{id});
        each->next<to_client::ready>();
    }
    b.say(to_server::send_time{id});
    a.say(
        to_server::send_data_card{id, "a", {.owner = "a", .uid_base = std::string(20000, 'x')}}); // too long
    a.say(to_server::send_data_card{id, "a", {.owner = "a", .listpoint = std::vector<glm::vec3>(300)}});
    a.next<to_client::recive_data_card>();
    EXPECT_EQ(b.next<to_client::recive_data_card>().body.listpoint.size(), 300u);

    a.say(to_server::sendmatch{{.room_id = id}, "team0"});
    a.say(to_server::leaveroom{id});
    a.next<to_client::leaveroom>();
    server.reset();
    b.await(ENET_EVENT_TYPE_DISCONNECT);
    EXPECT_EQ(accounts.matches.size(), 1u);
}

TEST(relay_server, plays_a_match_on_the_port_of_its_room_and_reaches_its_players_from_the_lobby) {
    memory_directory accounts;
    accounts.add("a", "token");
    accounts.add("b", "token");
    relay_server server({.threads = 3}, accounts);
    raw_client lobby_a(server.port(), "a");
    raw_client lobby_b(server.port(), "b");
    const room_model room = match_in_lobby(lobby_a, lobby_b);
    const std::string& id = room.room_id;
    ASSERT_TRUE(room.room_ready);
    ASSERT_NE(room.battle_port, 0);
    ASSERT_NE(room.battle_port, server.port());

    // As the game does when it loads the battle; the lobby's connections are closed from the other thread.
    raw_client a(room.battle_port, "a", "token", true);
    raw_client b(room.battle_port, "b", "token", true);
    lobby_a.await(ENET_EVENT_TYPE_DISCONNECT);
    lobby_b.await(ENET_EVENT_TYPE_DISCONNECT);
    for (raw_client* each : {&a, &b}) {
        each->say(to_server::ready{id});
        each->next<to_client::ready>();
    }
    b.say(to_server::send_time{id});
    a.say(to_server::send_data_card{id, "a", {.owner = "a", .created_uid = "tank"}});
    const auto card = b.next<to_client::recive_data_card>();
    EXPECT_EQ(card.body.created_uid, "tank");
    // The sender plays already, so its positions pass on beside the other threads.
    for (const char* unit : {"pl0-0", "pl0-1"})
        a.say(to_server::pos_rot{id, "a", {unit}});
    EXPECT_EQ(b.next<to_client::pos_rot>().body.uid, "pl0-0");
    EXPECT_EQ(b.next<to_client::pos_rot>().body.uid, "pl0-1");
    // News from the web back end comes in on the lobby's thread.
    server.ally_requested({.username = "b"}, "a");
    EXPECT_EQ(a.next<to_client::prompt_req>().player.username, "b");
    // The match's own thread keeps its time too: a card left unacknowledged goes out again.
    const auto again = b.next<to_client::recive_data_card>();
    EXPECT_EQ(again.number, card.number);
    EXPECT_EQ(again.body.created_uid, "tank");
    b.say(to_server::msg_recive{card.number});

    // What follows a message that waits for the whole server waits too, so a card sent after leaving is not
    // passed on ahead of the leaving.
    a.say_together(to_server::leaveroom{id, "a"},
                   to_server::send_data_card{id, "a", {.owner = "a", .created_uid = "late"}});
    for (;;) {
        const bytes packet = b.await(ENET_EVENT_TYPE_RECEIVE);
        ASSERT_FALSE(decode<to_client::recive_data_card>(packet)) << "a card after leaving was passed on";
        if (decode<to_client::left>(packet))
            break;
    }
}

TEST(relay_server, passes_on_between_a_player_on_the_port_of_the_room_and_one_left_on_the_lobby) {
    memory_directory accounts;
    accounts.add("a", "token");
    accounts.add("b", "token");
    relay_server server({.threads = 3}, accounts);
    raw_client lobby_a(server.port(), "a");
    raw_client b(server.port(), "b");
    const room_model room = match_in_lobby(lobby_a, b);
    const std::string& id = room.room_id;
    ASSERT_NE(room.battle_port, server.port());
    raw_client a(room.battle_port, "a", "token", true);
    for (raw_client* each : {&a, &b}) {
        each->say(to_server::ready{id});
        each->next<to_client::ready>();
    }
    for (raw_client* each : {&a, &b})
        each->say(to_server::send_time{id});

    // b's messages come in on another thread than its match's, and so are served with the whole server.
    // Each player gets its own cards back too.
    const auto card_from = [](raw_client& to, const std::string& sender) {
        for (;;) {
            const auto card = to.next<to_client::recive_data_card>();
            to.say(to_server::msg_recive{card.number});
            if (card.body.owner == sender)
                return card.body.created_uid;
        }
    };
    // A position travels unnumbered, on a channel of its own, and so may overtake the card sent before it.
    const auto card_and_position_from_b = [](raw_client& to) {
        std::string card, position;
        while (card.empty() || position.empty()) {
            const bytes packet = to.await(ENET_EVENT_TYPE_RECEIVE);
            if (const auto heard = decode<to_client::recive_data_card>(packet)) {
                to.say(to_server::msg_recive{heard->number});
                if (heard->body.owner == "b")
                    card = heard->body.created_uid;
            } else if (const auto moved = decode<to_client::pos_rot>(packet)) {
                position = moved->body.uid;
            }
        }
        return card + " " + position;
    };
    for (int round = 0; round < 20; ++round) {
        const std::string uid = std::to_string(round);
        a.say(to_server::send_data_card{id, "a", {.owner = "a", .created_uid = "a" + uid}});
        b.say(to_server::send_data_card{id, "b", {.owner = "b", .created_uid = "b" + uid}});
        b.say(to_server::pos_rot{id, "b", {"pl1-" + uid}});
        EXPECT_EQ(card_from(b, "a"), "a" + uid);
        EXPECT_EQ(card_and_position_from_b(a), "b" + uid + " pl1-" + uid);
    }
}

} // namespace
} // namespace vx
