// Unguessable numbers and texts, and the hashes under which secrets are kept.
#pragma once

#include <string>
#include <string_view>

namespace vx::storage {

namespace alphabet {
inline constexpr std::string_view digits = "0123456789";
inline constexpr std::string_view lower_case = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view letters_and_digits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// For codes that people read aloud and type: no 0, O, 1 or I.
inline constexpr std::string_view legible = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
} // namespace alphabet

int random_below(int limit);
std::string random_text(int length, std::string_view letters = alphabet::letters_and_digits);
std::string hash_of(std::string_view secret);
// Under the server's own key, which the database never holds: for secrets too short to hide in a plain hash.
std::string keyed_hash_of(std::string_view key, std::string_view secret);
// The server's key, from its file; a missing file is made, for its owner alone to read.
std::string server_key_from(const std::string& file);
// Takes the same time wherever the texts differ.
bool same_secret(std::string_view one, std::string_view other);

} // namespace vx::storage
