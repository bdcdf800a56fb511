// Players without a screen around the game server's real logic, joined in memory and on one simulated clock.
#pragma once

#include <deque>

#include <spdlog/spdlog.h>

#include "buildings/game_content.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/mixer.h"
#include "engine/scene_loader.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/connection_notice.h"
#include "protocol/messages.h"
#include "server/relay/memory_directory.h"
#include "server/relay/relay_hub.h"
#include "support/memory_devices.h"
#include "support/memory_microphone.h"

namespace vx {

// Runs several players and a relay hub in one thread, with queues in place of sockets. Each step
// of run_until pumps a player's web replies and advances its world, then runs the server's waiting
// errands and advances the hub on the shared clock. A message from a player waits in its line's up
// queue until that client is pumped; the hub answers through the bench's send, which finds the
// line by connection id and fills its down queue for a later pump. Tests disturb a line with its
// flags, or hold the errands, between steps.
class online_bench final : relaying::transport {
public:
    // One player's way to the server. As with the real thing, a short cut only delays what was sent.
    struct line final : udp_network {
        explicit line(online_bench& bench) : bench(bench) {}
        std::unique_ptr<udp_client> make_client() override {
            ++clients_made;
            return std::make_unique<end>(*this);
        }

        online_bench& bench;
        // While this is set, a pump moves nothing in either direction. Queued messages stay and go
        // through once it is cleared, unless the client has timed out by then.
        bool cut = false;
        // Every message from the server arrives twice.
        bool echoes = false;
        // The server's messages of this number are lost.
        std::uint16_t loses = 0;
        // A pump counts even while the line is cut.
        int clients_made = 0, pumps = 0;
        // The number of every message handed to a connected client.
        std::vector<std::uint16_t> sent;
        // What each registration said of the search.
        std::vector<bool> registered_searching;

        // 0 while not connected; otherwise the key by which the hub's packets find this line.
        relaying::connection_id id = 0;
        // Notices have their own queue, so they are handled ahead of the messages in down, and
        // neither echoes nor loses touches them.
        std::deque<bytes> up, down, notices;
        bool closed_by_server = false;
    };

    struct player : trackable {
        player(online_bench& bench, const std::string& name) : name(name), network(bench), home(name[0]) {
            devices.provide_to(home);
            devices.http.answer = [this](const http_request& request) {
                // Only HEAD requests succeed, and only with internet: they get 200. A GET gets
                // status 0 and a connection error even while has_internet is true.
                const bool answered = request.method == http_method::head && has_internet;
                return http_reply{.status = answered ? 200 : 0, .connection_error = !answered};
            };
            home.provide<udp_network>(network);
            home.provide<microphone>(mic);
            home.provide(speakers);
            home.provide(store);
            bench.content.provide_to(home);
            // Built in the body, after the services above are in home, so that they can be found
            // there from the start.
            online.emplace(home, server_address{.web = "https://host.test"});
            sv.emplace(home);
            // Loading the menu runs a routine that ends at once, so no menu is built.
            home.scenes().define(menu_scene, []() -> routine { co_return; });

            online->host.on_message.subscribe(*this,
                                              [this](const std::string& text) { told.push_back(text); });
            sv->on_hud_msg.subscribe(*this, [this](const std::string& text) { hud_told.push_back(text); });
            sv->on_result.subscribe(*this, [this](const verdict& end) { results.push_back(end); });
            // The rules come with each battle, so their messages are subscribed to anew whenever
            // one starts. They land in told, together with the host's.
            sv->on_battle_start.subscribe(*this, [this](pl_controller& rules) {
                rules.show_msg.subscribe(*this, [this](const std::string& text) { told.push_back(text); });
            });
            store.set_chksum("email", name);
            store.set_chksum("name", name);
            // The token and the xp must match the account that add makes under the same name.
            store.set_chksum("login_token", "token-" + name);
            store.set_chksum("xp", 20000);
        }

        server_base* operator->() { return &*sv; }
        pl_controller& rules() { return pl_controller::of(home); }
        int money() { return rules().money.get_safe_money(); }
        bool fighting() { return sv->myplctrl() && !sv->setup.txt_panel_wait_others; }
        std::string last_told() const { return told.empty() ? "" : told.back(); }
        // Hands the message straight to the connection, past the line and the hub, so cut, echoes
        // and loses have no effect on it.
        void hear(const auto& message) { sv->connection.receive(encode(message)); }

        void search(gamemode mode) {
            sv->match.selectedmode = mode;
            sv->search.Starter();
        }
        // Gives the building's id.
        std::string place_headquarters() {
            const auto& item = *rules().items.faction(sv->match.nm_country)->building(building_role::base);
            rules().send_placement(item, sv->match.mynetid,
                                   {rules().flag_of(sv->match.mynetid) + vec3(12, 0, 0)});
            // The index comes from the match, so a player with index 1 gets "pl1-0". The ending is
            // fixed: the id is that of the first thing placed, whatever was placed before the
            // call.
            return "pl" + std::to_string(sv->match.myindex) + "-0";
        }

        const std::string name;
        std::vector<std::string> told;
        // What went to the battle screen's message line by the coordinator itself.
        std::vector<std::string> hud_told;
        std::vector<verdict> results;
        bool has_internet = true;

        line network;
        memory_devices devices;
        memory_microphone mic;
        mixer speakers;
        safeCalculator store{devices.preferences, "bench"};
        std::optional<online_services> online;
        std::optional<server_base> sv;
        // Declared last, so it is destroyed first, while the devices, microphone, mixer and store
        // that were provided to it still exist.
        world home;
    };

    explicit online_bench(game_content& content, const relay_options& options = {},
                          std::string settings = "{}")
        : content(content), accounts(with_settings(std::move(settings))),
          hub(options, *this, accounts, errands, now) {
        // This level holds for the whole process, not just for this bench.
        spdlog::set_level(spdlog::level::err);
    }

    // A player whose start data has arrived, and who is logging in.
    player& add(const std::string& name, bool has_settings = true) {
        // The account has to exist before the player's login reaches the hub.
        accounts.add(name, "token-" + name).player.xp = 20000;
        // Held by pointer, so references to a player and its line stay valid when the vector
        // grows.
        player& added = *players.emplace_back(std::make_unique<player>(*this, name));
        if (has_settings)
            added.online->downloads.on_settings();
        // Set by hand in place of the start downloads, whose requests the player's web client
        // refuses.
        added.online->startup.all_data_recived = true;
        added.online->startup.on_data_complete();
        run_for(0.1s);
        return added;
    }

    void run_for(seconds time) {
        run_until([] { return false; }, time);
    }
    // False when `limit` passed first.
    bool run_until(const std::function<bool()>& done, seconds limit = 60s) {
        // The condition is tested before each step, so one that already holds costs no simulated
        // time.
        for (auto steps = std::lround(limit.count() / step_time); steps > 0 && !done(); --steps) {
            for (auto& each : players) {
                each->devices.http.pump();
                each->home.advance(step_time);
            }
            // Held errands stay in the queue and run in the first step after the flag is cleared.
            if (!errands_held)
                errands.run_waiting();
            // The clock moves after the players' turn: their clients compare against the old time,
            // and the hub gets the new one.
            hub.advance(now += std::chrono::milliseconds(20));
        }
        // Asked once more, so that a condition met by the very last step still counts.
        return done();
    }
    bool all_fighting() {
        return run_until(
            [&] { return std::ranges::all_of(players, [](auto& each) { return each->fighting(); }); });
    }
    // Everybody searches, in the order of the slots.
    bool start_ranked_match() {
        for (auto& each : players) {
            // Exactly four players search for two against two; any other number searches for one
            // against one. The pause after each search keeps the registrations in slot order.
            each->search(players.size() == 4 ? gamemode::two_vs_two : gamemode::one_vs_ons);
            run_for(0.1s);
        }
        return all_fighting();
    }

    // While this is set, the server answers nothing that it has to look up, logins included.
    bool errands_held = false;
    game_content& content;
    memory_directory accounts;
    std::vector<std::unique_ptr<player>> players;

private:
    // The client's end of a line. connect only notes the wish; the hub learns of it in the next
    // pump that is not cut. Callbacks come from pump, or from drop when a live connection ends.
    class end final : public udp_client {
    public:
        explicit end(line& wire) : wire(wire), bench(wire.bench) {}

        void connect(const std::string&, int, const udp_settings& with) override {
            settings = with;
            current = udp_state::connecting;
            heard_at = bench.now;
        }
        void disconnect() override { drop(disconnect_reason::local); }
        bool send(byte_view message, send_mode) override {
            // Messages are accepted only while connected. One sent on a cut line is accepted and
            // counted in sent too, though a timeout may still discard it.
            if (current == udp_state::connected) {
                wire.up.emplace_back(message.begin(), message.end());
                wire.sent.push_back(message_number(message));
            }
            return current == udp_state::connected;
        }
        udp_state state() const override { return current; }
        std::chrono::milliseconds round_trip() const override { return std::chrono::milliseconds(40); }
        // Each connection its own, as a real server gives each address and port.
        std::uint32_t cookie() const override { return wire.id * 2654435761u; }
        std::uint16_t id() const override { return given_id; }

        void pump() override {
            ++wire.pumps;
            if (wire.cut) {
                // heard_at stands still during a cut, so the difference is the time since the last
                // pump that got through.
                if (current == udp_state::connected && bench.now - heard_at > settings.time_out)
                    drop(disconnect_reason::timed_out);
                if (current == udp_state::connecting &&
                    bench.now - heard_at > settings.heartbeat * settings.connect_attempts) {
                    current = udp_state::disconnected;
                    on_connection_failed(connect_failure::no_answer);
                }
                return;
            }
            heard_at = bench.now;
            if (current == udp_state::connecting) {
                current = udp_state::connected;
                wire.closed_by_server = false;
                // The id is set before the hub is told, because the hub's packets are matched to a
                // line by it.
                wire.id = ++bench.last_connection;
                bench.hub.connected(wire.id, cookie());
                // Taken before on_connected, so that an id already given by the hub is known when
                // that callback runs.
                take_notices();
                on_connected();
            }
            flush();
            take_notices();
            while (!wire.down.empty()) {
                const bytes packet = std::move(wire.down.front());
                // Removed before the callback, which may disconnect and so clear the queue; the
                // loop then simply ends.
                wire.down.pop_front();
                on_message(packet);
            }
            // Checked last, so messages that the server sent before closing are still delivered.
            if (wire.closed_by_server)
                drop(disconnect_reason::by_server);
        }

    private:
        void take_notices() {
            for (const bytes& packet : std::exchange(wire.notices, {}))
                if (const auto notice = connection_notice::decode(packet)) {
                    if (notice->what == connection_notice::kind::your_id)
                        given_id = notice->id;
                    else
                        on_client_disconnected(notice->id);
                }
        }
        void flush() {
            for (const bytes& packet : std::exchange(wire.up, {})) {
                // Reached on a cut line when the connection is dropped: what was still queued is
                // lost and never reaches the hub.
                if (wire.cut)
                    continue;
                if (const auto registration = decode<to_server::register_>(packet))
                    wire.registered_searching.push_back(registration->in_room);
                bench.hub.received(wire.id, packet);
            }
        }
        void drop(disconnect_reason why) {
            // The state changes first, so a nested call does nothing. Giving up while still
            // connecting also ends here, without a callback.
            if (std::exchange(current, udp_state::disconnected) != udp_state::connected)
                return;
            // Needs the id that the next line resets; after a local disconnect the last messages
            // still reach the hub this way.
            flush();
            bench.hub.disconnected(std::exchange(wire.id, 0));
            wire.down.clear();
            wire.notices.clear();
            on_disconnected(why);
        }

        line& wire;
        online_bench& bench;
        udp_settings settings;
        udp_state current = udp_state::disconnected;
        std::uint16_t given_id = 0;
        date_time heard_at;
    };

    // Lets the constructor put the settings in place before the hub is built on the accounts.
    static memory_directory with_settings(std::string settings) {
        memory_directory made;
        made.settings = std::move(settings);
        return made;
    }

    void send(relaying::connection_id to, byte_view packet, send_mode mode) override {
        for (auto& each : players)
            if (line& wire = each->network; wire.id == to && mode == send_mode::notice)
                wire.notices.emplace_back(packet.begin(), packet.end());
            else if (wire.id == to && message_number(packet) != wire.loses)
                wire.down.insert(wire.down.end(), wire.echoes ? 2 : 1, bytes(packet.begin(), packet.end()));
    }
    void close(relaying::connection_id connection) override {
        // The |= keeps a close that a client has not yet noticed when another connection is
        // closed. The client acts on the flag in its next pump that is not cut.
        for (auto& each : players)
            each->network.closed_by_server |= each->network.id == connection;
    }

    date_time now = *parse_date_time("2026-03-21 10:00:00");
    // Incremented before use, so the first connection is 1 and 0 stays free to mean none.
    relaying::connection_id last_connection = 0;
    relaying::errand_queue errands;
    // Declared after the accounts, the clock and the errands, which its constructor takes.
    relaying::relay_hub hub;
};

} // namespace vx
