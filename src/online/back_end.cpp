/*
 * Builds the requests to the web back end and sends them with the stored login token. Account id,
 * token and guest flag are read from the settings store at each call, so a change of account takes
 * effect without telling this object. Clients prepare a request with one of the builders and pass
 * it to `send`, which adds the token only when there is one. The JSON and integer readers at the
 * end turn bad input into null or nothing.
 */
#include "online/back_end.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/device/reachability.h"
#include "engine/log.h"
#include "engine/world.h"
#include "protocol/contacts.h"
#include "protocol/game_pass.h"

namespace vx {

back_end::back_end(vx::world& world, server_address address)
    : world(world), store(world.service<safeCalculator>()), device(world.service<device_info>()),
      address(std::move(address)) {}

// The id is kept under the key `email`; it is empty when nothing is stored.
std::string back_end::account_id() const {
    return store.GetString("email", "");
}

std::string back_end::login_token() const {
    return store.GetString("login_token", "");
}

std::string back_end::game_pass(std::uint32_t cookie) const {
    const std::string token = login_token();
    if (token.empty())
        return "";
    // The wall clock only makes a good start: the counter must grow even when the clock is set back.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Stays 0 if the kept text is not a number, and the clock then decides alone.
    std::int64_t last = 0;
    const std::string kept = store.GetString("game_pass_counter", "0");
    std::from_chars(kept.data(), kept.data() + kept.size(), last);
    // With 5000 kept and a clock at 4000 this gives 5001; with a clock at 9000 it gives 9000.
    const std::int64_t counter = std::max<std::int64_t>(now, last + 1);
    // Stored before the pass is handed out, so a pass that is never used still spends its number.
    store.set_chksum("game_pass_counter", std::to_string(counter), false);
    return vx::game_pass(game_key_of(token), account_id(), counter, cookie);
}

bool back_end::is_guest() const {
    return store.GetInt("quest", 0) == 1;
}

bool back_end::chkping() const {
    const bool on_this_machine = address.web.starts_with("http://") && is_private_channel(address.web);
    return on_this_machine || world.service<reachability>().network() != network_kind::none;
}

std::string back_end::phone_model() const {
    return device.model + '-' + std::to_string(device.memory_megabytes);
}

http_request back_end::get(const char* script, const http_fields& query) const {
    return http_request::get(address.web + script + (query.empty() ? "" : '?' + url_encode(query)));
}

http_request back_end::form(const char* script, const http_fields& fields) const {
    return http_request::form(address.web + script, fields);
}

http_request back_end::account_request(const char* script, const json_value& body) const {
    http_request request = http_request::json(address.web + script, body.dump());
    // Replaces the whole header list, so the content type has to be named again beside the key.
    request.headers = {{"Content-Type", "application/json; charset=utf-8"},
                       {web_header::api_key, address.keys.account}};
    return request;
}

http_request back_end::operation(const char* stuff, http_fields fields) const {
    fields.insert(fields.begin(), {{"stuff", stuff}, {"sckey", address.keys.main}});
    return get(web_script::main, fields);
}

http_request back_end::own_operation(const char* stuff, http_fields fields) const {
    // `operation` puts its own two fields in front of this one, so the order is `stuff`, `sckey`,
    // `usernameplayer`, then the caller's fields.
    fields.emplace(fields.begin(), "usernameplayer", account_id());
    return operation(stuff, std::move(fields));
}

task<http_reply> back_end::send(http_request request) const {
    // The token is read when `send` is called, not when the request was built, so a request made
    // before a sign-in still carries the new token.
    if (std::string token = login_token(); !token.empty())
        request.headers.emplace_back(web_header::login_token, std::move(token));
    return world.service<http_client>().fetch(std::move(request));
}

void back_end::log(const std::string& line) const {
    // Error lines are uploaded, which is how support gets one player's whole trace.
    (store.GetInt("special_log", 0) == 1 ? log_error : log_info)(world, line);
}

web_client::web_client(back_end& host) : routine_owner(host.world.clock()), host(host), store(host.store) {}

json_value json_of(const http_reply& reply) {
    return reply.ok() ? json_value::parse(reply.body).value_or(json_value()) : json_value();
}

// The end check refuses trailing text: " 12 " gives 12, but "12a" gives nothing. So do an empty
// text, a leading plus and 2147483648, which overflows a 32-bit int.
std::optional<int> parse_integer(std::string_view text) {
    text = trim_blanks(text);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace vx
