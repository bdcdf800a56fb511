// How a game proves its sign-in to the game server without showing it the login token, which the UDP link
// would carry in the clear. Both sides derive one key from the token: the game from the token it holds, the
// web back end from the token it saw over HTTPS. The register message then carries a pass: a counter that
// only grows, and a MAC of the account id and that counter under the key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// 64 hex digits.
std::string game_key_of(std::string_view login_token);

// "COUNTER.MAC". A pass is good once: the game server takes only a counter above the last one it took.
std::string game_pass(std::string_view game_key, std::string_view account, std::int64_t counter);

// The pass's counter, when the pass was made with this key for this account.
std::optional<std::int64_t> game_pass_counter(std::string_view game_key, std::string_view account,
                                              std::string_view pass);

} // namespace vx
