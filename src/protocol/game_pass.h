// How a game proves its sign-in to the game server without showing it the login token, which the UDP link
// would carry in the clear. Both sides derive one key from the token: the game from the token it holds, the
// web back end from the token it saw over HTTPS. The register message then carries a pass: a counter that
// only grows, and a MAC of the account id, that counter and the connection's cookie under the key.
//
// The cookie is what the game server gave the address and port that the connection comes from before it let
// it connect (protocol/enet_knock.h), so a pass taken on the way is worth nothing from any other address,
// even before its owner's message arrives. The game learns the cookie from the game server itself, so this
// holds however the address seen by the web back end differs (mobile networks, proxies, IPv6 there and IPv4
// here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// 64 hex digits.
std::string game_key_of(std::string_view login_token);

// "COUNTER.MAC". A pass is good once: the game server takes only a counter above the last one it took.
// `cookie` is 0 for a connection that the game server let in without one.
std::string game_pass(std::string_view game_key, std::string_view account, std::int64_t counter,
                      std::uint32_t cookie);

// The pass's counter, when the pass was made with this key for this account, on a connection with this
// cookie.
std::optional<std::int64_t> game_pass_counter(std::string_view game_key, std::string_view account,
                                              std::string_view pass, std::uint32_t cookie);

} // namespace vx
