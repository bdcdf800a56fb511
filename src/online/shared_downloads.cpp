/*
 * Fetches the data that all players share and writes it to the store, where later runs find it
 * again. Each download has its own flag, set only after a good reply, so a failure leaves the
 * earlier data in use and the next call asks again. New lists are checked before they replace old
 * ones. The settings file and the server list are linked: applying the file clears
 * sv_adress_geted, so the list must be fetched after it to put the server address back.
 */
#include "online/shared_downloads.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"
#include "core/json_helper.h"
#include "core/stored_settings.h"
#include "engine/world.h"
#include "protocol/contacts.h"

namespace vx {
namespace {

// A two-against-two lobby needs this many different ones.
constexpr std::size_t fewest_ai_players = 3;

// The whole text, blanks aside, as one decimal number.
std::optional<float> parse_float(std::string_view text) {
    // "1.5x" fails because the parse must end at the end of the text, and "inf" fails the finite
    // check. Such values are then kept as text by get_data_sv.
    text = trim_blanks(text);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
    return whole && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

} // namespace

// Starting from the built-in identities keeps the list usable before, or without, a download.
shared_downloads::shared_downloads(back_end& host) : web_client(host) {
    set_first_tmpdata();
    list_ai_players = built_in_computer_identities();
}

// Nothing stored, or a text that does not parse, gives an empty value. take_ai_players then leaves
// the current list alone, so its result needs no check here.
void shared_downloads::HandleAIPlayerData() {
    take_ai_players(json_value::parse(store.GetString("players_ai", "")).value_or(json_value()));
}

void shared_downloads::set_first_tmpdata() {
    write_first_run_defaults(store, host.world.service<catalogue>());
}

// try_get_var_file bars a second download while one runs and for a second after it, which spaces
// out retries. get_var_file bars any further one after a success.
routine shared_downloads::load_setting_file() {
    if (try_get_var_file || get_var_file)
        co_return;
    try_get_var_file = true;
    co_await read_setting_file();
    co_await wait_real(1s);
    try_get_var_file = false;
}

task<void> shared_downloads::read_setting_file() {
    http_request request = host.get(web_script::settings_file, {});
    request.time_out = 10s;
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        host.log("Request Error: " + reply.error);
        co_return;
    }
    if (!json_value::parse(reply.body)) {
        host.log("Invalid JSON format");
        co_return;
    }
    // A file that parses as JSON can still break the settings' own rules. The error ends the
    // download with get_var_file unset, so a later call may try again.
    try {
        const auto received = strct_all_obj::from_json(host.world.service<catalogue>(), reply.body);
        apply_settings(store, received);
        host.log(fmt::format("get data var complted with version {}", received.sv_version_setting()));
    } catch (const settings_error& error) {
        host.log(std::string("JSON Deserialization Error: ") + error.what());
        co_return;
    }
    on_settings();
    get_var_file = true;
    // The file has just replaced the game server's address, which is the list's to give.
    sv_adress_geted = false;
}

// Builds the new list aside and swaps it in only if at least three rows survive: four rows with
// two bad ones are refused as a whole. Rows without a name or with an unknown faction are dropped,
// while a difficulty outside 0 to 3 is pulled into range.
bool shared_downloads::take_ai_players(const json_value& list) {
    std::vector<strct_ai_player> players;
    for (const json_value& row : list.items()) {
        const strct_ai_player player{row["uid"].integer(), row["name"].text(), row["nm_country"].integer(),
                                     row["xp"].integer(), std::clamp(row["difficulty"].integer(), 0, 3)};
        if (!player.name.empty() && player.nm_country >= 0 && player.nm_country < faction_count)
            players.push_back(player);
    }
    if (players.size() < fewest_ai_players)
        return false;
    list_ai_players = std::move(players);
    return true;
}

routine shared_downloads::get_data_bot() {
    if (geted_bot)
        co_return;
    const auto request = host.operation(web_operation::computer_players);
    const http_reply reply = co_await host.send(request);
    if (take_ai_players(json_of(reply))) {
        geted_bot = true;
        // The raw reply is stored only after it has been accepted, so a bad download cannot
        // overwrite the good text that HandleAIPlayerData falls back on. That fallback leaves
        // geted_bot unset, and the next call downloads again.
        store.set_chksum("players_ai", reply.body);
    } else {
        HandleAIPlayerData();
    }
}

void shared_downloads::get_bot_name() {
    run(get_data_bot());
}

routine shared_downloads::get_sv_multiaddress_enum() {
    if (sv_adress_geted)
        co_return;
    const auto request = host.operation(web_operation::game_servers);
    const http_reply reply = co_await host.send(request);
    const json_value list = json_of(reply);
    // The first character tells a list of servers from an error object, so a list with blanks
    // before it is not taken as one.
    const bool is_list = reply.body.starts_with('[');
    const auto rows =
        is_list && list.is_array() ? myJsonHelper::FromJson(reply.body) : std::vector<json_value>();
    if (rows.empty()) {
        // A reply that reads neither as a list nor as the error object says nothing worth a line.
        if (!reply.ok())
            host.log("network error: " + reply.error);
        else if (is_list && list.is_array())
            host.log("cant find server info.");
        else if (!is_list && list.is_object())
            host.log("error find sv: " + list["error"].text());
        co_return;
    }

    // Reached only with at least one row; until then the earlier servers stay as they are.
    servers.clear();
    for (const json_value& row : rows)
        servers.push_back({row["uid"].text(), row["server_ip"].text(), row["server_port"].text()});
    host.log(fmt::format("Server list loaded. Count: {}", servers.size()));
    // Readers of the numbered keys must stop at this count, since keys left by a longer earlier
    // list are not removed here.
    store.set_chksum("serverlistcount", int(servers.size()));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const server_Info& server = servers[i];
        // The first server is stored twice, as "server_ip" and as "serverlistip0", with its port
        // likewise.
        if (i == 0) {
            store.set_chksum("server_ip", server.server_ip);
            store.set_chksum("server_port", server.server_port);
        }
        host.log(
            fmt::format("Server: {} | Address: {}:{}", server.uid, server.server_ip, server.server_port));
        store.set_chksum("serverlistip" + std::to_string(i), server.server_ip);
        store.set_chksum("serverlistport" + std::to_string(i), server.server_port);
    }
    sv_adress_geted = true;
}

routine shared_downloads::get_data_sv() {
    const http_reply reply = co_await host.send(host.operation(web_operation::settings_values));
    if (!reply.ok())
        co_return;
    // The values come as an object wrapped in a list: [{"a":"1"}] becomes {"a":"1"}, which can be
    // read as one object. Brackets inside the values are lost too.
    const auto values = json_value::parse(fixJson(reply.body));
    if (!values || !values->is_object())
        co_return;
    for (const auto& [name, value] : values->members()) {
        if (name == "uid")
            continue;
        // Quoted and bare values are treated alike: both "12" and 12 are stored as the float 12,
        // while true is stored as the text "true".
        const std::string text = value.is_text() ? value.text() : value.dump();
        if (const auto number = parse_float(text))
            store.set_chksum(name, *number);
        else
            store.set_chksum(name, text);
    }
}

std::string shared_downloads::fixJson(std::string_view text) {
    std::string fixed;
    std::ranges::copy_if(text, std::back_inserter(fixed),
                         [](char each) { return each != '[' && each != ']'; });
    return fixed;
}

int shared_downloads::get_int_from_string_key(std::string_view name, const json_value& node) {
    const json_value& member = node[name];
    if (member.is_text())
        return parse_integer(member.text()).value_or(0);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. So 2.0 gives 2, while 2.5 and 3000000000 give 0.
    const double number = member.number(0.5);
    return member.is_number() && number == std::trunc(number) && number >= INT32_MIN && number <= INT32_MAX
               ? int(number)
               : 0;
}

} // namespace vx
