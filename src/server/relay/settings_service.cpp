/*
 * Turns the settings text into an edition: the parsed record, and the same text gzipped and cut
 * into ready-made messages. Adopting an edition replaces the current one and derives the server's
 * rules from it. A refresh prepares the next edition in an errand, and its reply announces the
 * differences and then adopts it. Announced settings also pile up in `changes`, from which a game
 * that was not told at the time catches up through `update`.
 */
#include "server/relay/settings_service.h"

#include "protocol/gzip.h"
#include "protocol/messages.h"

#include <algorithm>

namespace vx::relaying {
namespace {

constexpr std::size_t chunk_size = 1024;

game_rules rules_of(const json_value& record) {
    game_rules rules;
    const auto take_number = [&](const char* key, float& value) {
        // The value already in `rules` serves as the fallback, so a key that is absent leaves the
        // default standing.
        value = static_cast<float>(record[key].number(value));
    };
    const auto take_time = [&]<class Duration>(const char* key, Duration& value) {
        // Zero or a negative count keeps the default, so no time limit can be set to nothing.
        if (const int count = record[key].integer(); count > 0)
            value = Duration(count);
    };
    take_number("sv_version_setting", rules.version);
    take_number("sv_first_damage", rules.first_damage);
    take_number("xp_need_online", rules.xp_need_online);
    take_time("sv_time_game", rules.match_length);
    take_time("client_time_wait_for_start_macth", rules.start_wait);
    take_time("client_time_dc", rules.disconnect_limit);
    take_time("client_time_out", rules.time_out);
    rules.chat_locked = record["chat_lock"].integer() == 1;
    rules.voice_locked = record["voice_lock"].integer() == 1;
    return rules;
}

// The game keeps every setting as text, so a whole number serves for a float setting too.
bytes single_setting(const std::string& key, const json_value& value) {
    if (value.is_text())
        return encode(to_client::setting_string{key, value.text()});
    // A value of 2.5 differs from its integer 2 and goes out as a float, while 2.0 goes out as the
    // integer 2.
    if (value.number() != value.integer())
        return encode(to_client::setting_float{key, static_cast<float>(value.number())});
    return encode(to_client::setting_int{key, value.integer()});
}

} // namespace

settings_service::settings_service(relay_state& state, client_router& router) : state(state) {
    adopt(prepare(state.accounts.settings_json()));
    router.on<to_server::rq_allsetting>([this](session& from, auto&) { send_chunks(from); });
}

void settings_service::update(const session& client, float version) {
    if (version != state.rules.version)
        send_chunks(client);
    // These are sent even when the versions agree, since a setting can change without the version
    // doing so. They follow the chunks, so that the single values are the last to arrive.
    for (const auto& [key, packet] : changes)
        state.network.send(client.id, packet, send_mode::reliable);
}

void settings_service::refresh() {
    // The errand compares with its own copy of the text, as `current` may be replaced while it is
    // under way. It changes no member itself; that is left to the reply, and an empty reply means
    // that nothing changed.
    state.errands.ask([this, known = current.text]() -> errand_queue::reply {
        std::string text = state.accounts.settings_json();
        if (text == known)
            return {};
        return [this, next = prepare(std::move(text))] {
            // The announcement compares the new record with `current`, so it has to come before
            // `adopt` overwrites that.
            announce_changes(next.record);
            adopt(next);
        };
    });
}

settings_service::edition settings_service::prepare(std::string text) {
    std::optional<json_value> record = json_value::parse(text);
    if (!record || !record->is_object())
        throw std::runtime_error("the settings file is not a JSON object");

    // Compressed before the next line moves `text` away.
    const bytes stream = gzip(bytes(text.begin(), text.end()));
    edition next{std::move(text), std::move(*record)};
    // Rounds up: a stream of 2500 bytes makes 3 chunks, of 1024, 1024 and 452 bytes.
    const int count = static_cast<int>((stream.size() + chunk_size - 1) / chunk_size);
    for (int index = 0; index < count; ++index) {
        const byte_view rest = byte_view(stream).subspan(index * chunk_size);
        const byte_view chunk = rest.first(std::min(rest.size(), chunk_size));
        next.chunks.push_back(encode(to_client::allsetting{index, count, {chunk.begin(), chunk.end()}}));
    }
    return next;
}

void settings_service::adopt(edition next) {
    current = std::move(next);
    state.rules = rules_of(current.record);
}

// Players in a match are left out: the copies of a match must keep the same figures to its end.
void settings_service::announce_changes(const json_value& record) {
    for (const auto& [key, value] : record.members()) {
        const json_value& before = current.record[key];
        // A key that the current record lacks reads as null and counts as changed, whatever its
        // value.
        const bool same =
            !before.is_null() && value.number() == before.number() && value.text() == before.text();
        if (same || !(value.is_number() || value.is_text()))
            continue;
        // Stored before the players are gone through, so those skipped below can still get it from
        // `update`. A later change of the same key replaces the packet.
        const bytes& packet = changes[key] = single_setting(key, value);
        for (const auto& [account, each] : state.registered)
            if (!state.in_match(account))
                state.network.send(each->id, packet, send_mode::reliable);
    }
}

void settings_service::send_chunks(const session& client) {
    for (const bytes& packet : current.chunks)
        state.network.send(client.id, packet, send_mode::reliable);
}

} // namespace vx::relaying
