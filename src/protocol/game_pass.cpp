/*
 * Derives a hex key from a login token, signs the account, counter and cookie with it, and checks
 * such a signature. Making and checking a pass both go through mac_of, so the signed text has a
 * single definition. A key that is not valid hex of the right length yields an empty pass or no
 * counter, while a libsodium that fails to start throws.
 */
#include "protocol/game_pass.h"

#include <sodium.h>

#include <array>
#include <charconv>
#include <stdexcept>

namespace vx {
namespace {

using key_bytes = std::array<unsigned char, crypto_auth_hmacsha256_KEYBYTES>;
// Hashed in front of the token, so changing this text changes every key, and both sides must agree
// on it.
constexpr std::string_view key_context = "vantorix game server key\n";

void require_sodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

std::string hex_of(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and pop_back leaves
    // 64.
    std::string hex(2 * size + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::optional<key_bytes> key_from_hex(std::string_view hex) {
    key_bytes key{};
    std::size_t length = 0;
    // Without an end pointer, stray characters make the call fail; the length check then catches
    // keys that are too short.
    if (sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != key.size())
        return std::nullopt;
    return key;
}

std::string mac_of(const key_bytes& key, std::string_view account, std::int64_t counter,
                   std::uint32_t cookie) {
    // The newlines keep the numbers apart: counter 1 with cookie 23 must not sign the same text as
    // 12 with 3.
    const std::string signed_text =
        std::string(account) + '\n' + std::to_string(counter) + '\n' + std::to_string(cookie);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(signed_text.data()),
                           signed_text.size(), key.data());
    return hex_of(mac, sizeof mac);
}

} // namespace

std::string game_key_of(std::string_view login_token) {
    require_sodium();
    const std::string input = std::string(key_context) + std::string(login_token);
    key_bytes key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(input.data()),
                       input.size(), nullptr, 0);
    return hex_of(key.data(), key.size());
}

std::string game_pass(std::string_view game_key, std::string_view account, std::int64_t counter,
                      std::uint32_t cookie) {
    require_sodium();
    const auto key = key_from_hex(game_key);
    if (!key)
        return "";
    return std::to_string(counter) + '.' + mac_of(*key, account, counter, cookie);
}

std::optional<std::int64_t> game_pass_counter(std::string_view game_key, std::string_view account,
                                              std::string_view pass, std::uint32_t cookie) {
    require_sodium();
    const auto key = key_from_hex(game_key);
    const std::size_t dot = pass.find('.');
    if (!key || dot == pass.npos)
        return std::nullopt;
    std::int64_t counter = 0;
    const auto [end, failure] = std::from_chars(pass.data(), pass.data() + dot, counter);
    // Parsing must stop exactly at the dot, so "12x.MAC" is refused.
    if (failure != std::errc() || end != pass.data() + dot || counter <= 0)
        return std::nullopt;
    const std::string expected = mac_of(*key, account, counter, cookie);
    const std::string_view mac = pass.substr(dot + 1);
    // sodium_memcmp reads the same count from both sides, so the sizes must match first.
    if (mac.size() != expected.size() || sodium_memcmp(mac.data(), expected.data(), mac.size()) != 0)
        return std::nullopt;
    return counter;
}

} // namespace vx
