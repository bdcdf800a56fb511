// The one road from the game to the web back end: it builds requests, adds the login token, and carries the
// clients' messages to whichever screen is showing.
#pragma once

#include "engine/device/http_client.h"
#include "engine/event.h"
#include "engine/scheduler.h"
#include "protocol/json_value.h"
#include "protocol/server_address.h"
#include "protocol/web_api.h"

namespace vx {

class safeCalculator;
class world;
struct device_info;

// Texts that several clients show.
namespace online_text {
inline constexpr char connecting[] = "در حال اتصال به سرور...";
inline constexpr char no_access[] = "خطای دسترسی به اینترنت یا سرور";
inline constexpr char not_as_guest[] = "در حالت مهمان امکان پذیر نیست";
inline constexpr char check_internet[] = "اینترنت را بررسی کنید";
} // namespace online_text

class back_end {
public:
    back_end(vx::world& world, server_address address);

    vx::world& world;
    safeCalculator& store;
    const device_info& device;
    const server_address address;

    // For the menu's message box; in a battle, for the HUD's status line.
    event<const std::string&> on_message;
    event<> on_close_message;

    std::string account_id() const;
    std::string login_token() const;
    // Proves the sign-in to the game server, which is never shown the token, on the connection that the
    // game server admitted with this cookie; each pass is good once.
    std::string game_pass(std::uint32_t cookie) const;
    bool is_guest() const;
    // Whether there is a network to reach the back end by. One on this machine needs none.
    bool chkping() const;
    // The model, "-" and the memory in megabytes.
    std::string phone_model() const;

    http_request get(const char* script, const http_fields& query) const;
    http_request form(const char* script, const http_fields& fields) const;
    // A JSON request to the account or code scripts.
    http_request account_request(const char* script, const json_value& body) const;
    // An operation of the main script; the second form puts the account id before the fields.
    http_request operation(const char* stuff, http_fields fields = {}) const;
    http_request own_operation(const char* stuff, http_fields fields = {}) const;

    // Only for requests to the back end, since it adds the login token.
    task<http_reply> send(http_request request) const;

    // Never give it an address, a key, a code, a contact or a reply that may hold one.
    void log(const std::string& line) const;
};

// The base of the clients. Their routines are their own, so a reply is applied even when the screen that
// asked for it has gone.
class web_client : public routine_owner {
public:
    explicit web_client(back_end& host);

protected:
    void show(const std::string& message) const { host.on_message(message); }

    back_end& host;
    safeCalculator& store;
};

// Null when the request failed or its body is not JSON. This is `ValidateJSON` and the read in one: a body
// that does not parse as one JSON value is an invalid reply.
json_value json_of(const http_reply& reply);
// Nothing unless the text, blanks aside, is one decimal int.
std::optional<int> parse_integer(std::string_view text);

} // namespace vx
