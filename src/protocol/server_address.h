// Where a back end is and which request keys it expects: the small file that an operator hands to players.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vx {

// Every player has these, so they only keep strangers' scripts out. Accounts are guarded by login tokens.
struct request_keys {
    std::string main;
    std::string account;
    std::string invite;
    std::string battle_pass;
    std::string news;
    std::string friends;
    std::string clan;
    std::string error_log;
    std::string record_test;
};

struct request_key_field {
    const char* name;
    std::string request_keys::*field;
    int length;
};

inline constexpr std::array<request_key_field, 9> request_key_fields{{
    {"main", &request_keys::main, 24},
    {"account", &request_keys::account, 26},
    {"invite", &request_keys::invite, 16},
    {"battle_pass", &request_keys::battle_pass, 15},
    {"news", &request_keys::news, 14},
    {"friends", &request_keys::friends, 9},
    {"clan", &request_keys::clan, 25},
    {"error_log", &request_keys::error_log, 27},
    {"record_test", &request_keys::record_test, 9},
}};

// An OpenID Connect provider that offers the device flow. No client id means no provider.
struct sign_in_provider_address {
    std::string client_id;
    std::string device_url;
    std::string token_url;
};

struct server_address {
    // Tells back ends apart, wherever they listen: a profile keeps one account for each.
    std::string id;
    // The base address, with no slash at its end.
    std::string web;
    // Plain HTTP beyond this machine shows login tokens to the network, so it has to be asked for.
    bool allow_plain_http = false;
    request_keys keys;
    sign_in_provider_address provider;

    std::string to_text() const;
    // Throws std::runtime_error, saying what is wrong.
    static server_address from_text(std::string_view text);
};

// True for an http or https address without blanks or control characters.
bool is_web_link(std::string_view url);
// True for HTTPS, and for plain HTTP to this machine.
bool is_private_channel(std::string_view url);

} // namespace vx
