// The game server's logic on a simulated clock, with clients that are just inboxes.
#pragma once

#include "protocol/game_pass.h"
#include "protocol/messages.h"
#include "server/relay/memory_directory.h"
#include "server/relay/relay_hub.h"

#include <spdlog/spdlog.h>

namespace vx::relaying {

using namespace std::chrono_literals;

class relay_bench : public transport {
public:
    explicit relay_bench(const relay_options& options = {}) : hub(options, *this, accounts, errands, now) {
        spdlog::set_level(spdlog::level::err);
    }

    // Opens a connection for the account, which is made on first use, and registers.
    void connect(const std::string& who, bool in_room = false) {
        if (!accounts.profiles.contains(who))
            add(who);
        open(who);
        say(who, to_server::register_{.player = {.username = who}, .in_room = in_room, .pass = pass_of(who)});
    }
    // As a game makes it from its login token, for its present connection; each is good once.
    std::string pass_of(const std::string& who, const std::string& token = "") {
        return game_pass(game_key_of(token.empty() ? "token-" + who : token), who, ++passes_made,
                         cookie_of(links.at(who)));
    }
    account_profile& add(const std::string& who) { return accounts.add(who, "token-" + who); }
    // Each connection is admitted with a cookie of its own, as each address and port is.
    static std::uint32_t cookie_of(connection_id link) { return link * 2654435761u; }
    void open(const std::string& who) {
        links[who] = ++last_link;
        hub.connected(last_link, cookie_of(last_link));
    }
    void cut(const std::string& who) { hub.disconnected(links.at(who)); }

    void say(const std::string& who, const auto& message) {
        hub.received(links.at(who), encode(message));
        pass(0s);
    }

    void pass(std::chrono::seconds time) {
        do {
            now += time > 0s ? 1s : 0s;
            errands.run_waiting();
            hub.advance(now);
        } while (--time > 0s);
        errands.run_waiting();
    }

    // Removes the messages of one kind from a player's inbox.
    template <class Message>
    std::vector<Message> take(const std::string& who) {
        std::vector<Message> taken;
        std::erase_if(inboxes[links.at(who)], [&](const bytes& packet) {
            const auto message = decode<Message>(packet);
            if (message)
                taken.push_back(*message);
            return message.has_value();
        });
        return taken;
    }

    // Which of the one-letter accounts got such a message, once for each copy.
    template <class Message>
    std::string receivers() {
        std::string found;
        for (const auto& [who, link] : links)
            found.append(take<Message>(who).size(), who[0]);
        return found;
    }

    static room_model request(std::uint16_t size, int map_kind = 0, bool friendly = false) {
        return {.max_player = size,
                .is_friendly = friendly,
                .battle_mode = map_kind,
                .players = {{.nm_country = 2}}};
    }

    std::string search(const std::string& who, std::uint16_t size, int map_kind = 0) {
        say(who, to_server::findroom{request(size, map_kind)});
        return take<to_client::youroom>(who).at(0).room_id;
    }

    std::optional<room_model> poll(const std::string& who, const std::string& room_id) {
        say(who, to_server::roominfo{room_id});
        return take<to_client::roominfo>(who).at(0).room;
    }

    // Takes one-letter accounts, in slot order, into a running match, and returns its room id.
    std::string start_match(std::string_view players) {
        std::string room_id;
        for (const char who : players) {
            connect({who});
            room_id = search({who}, static_cast<std::uint16_t>(players.size()));
        }
        for (const char who : players)
            say({who}, to_server::ready{room_id});
        for (const char who : players)
            say({who}, to_server::send_time{room_id});
        return room_id;
    }

    void send(connection_id to, byte_view packet, send_mode mode) override {
        (mode == send_mode::notice ? notices : inboxes)[to].emplace_back(packet.begin(), packet.end());
    }
    void close(connection_id connection) override { closed.insert(connection); }

    date_time now = *parse_date_time("2026-03-21 10:00:00");
    memory_directory accounts;
    errand_queue errands;
    // The notices of the connections, apart from the messages.
    std::map<connection_id, std::vector<bytes>> notices;
    std::map<std::string, connection_id> links;
    connection_id last_link = 0;
    std::int64_t passes_made = 0;
    std::map<connection_id, std::vector<bytes>> inboxes;
    std::set<connection_id> closed;
    relay_hub hub;
};

} // namespace vx::relaying
