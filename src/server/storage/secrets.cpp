/*
 * Draws random numbers and texts from libsodium, turns secrets into hex hashes, and loads or
 * creates the server's key file. The functions that draw or hash initialise the library
 * themselves, so callers need no set-up call.
 */
#include "server/storage/secrets.h"

#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vx::storage {
namespace {

void require_sodium() {
    // sodium_init gives 1 when it has already run, so repeated calls are fine and only a negative
    // result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("no source of random numbers");
}

} // namespace

int random_below(int limit) {
    require_sodium();
    // Gives 0 to limit - 1, each equally likely, which a plain remainder would not ensure.
    return static_cast<int>(randombytes_uniform(limit));
}

std::string random_text(int length, std::string_view letters) {
    std::string text(length, ' ');
    for (char& c : text)
        c = letters[random_below(static_cast<int>(letters.size()))];
    return text;
}

std::string hash_of(std::string_view secret) {
    require_sodium();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    char hex[2 * sizeof hash + 1];
    return sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
}

std::string keyed_hash_of(std::string_view key, std::string_view secret) {
    require_sodium();
    // The library limits a key's length, so the server's key, which may be longer, is first hashed
    // to a fixed size.
    unsigned char short_key[crypto_generichash_KEYBYTES];
    crypto_generichash(short_key, sizeof short_key, reinterpret_cast<const unsigned char*>(key.data()),
                       key.size(), nullptr, 0);
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), short_key, sizeof short_key);
    char hex[2 * sizeof hash + 1];
    return sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
}

std::string server_key_from(const std::string& file) {
    namespace fs = std::filesystem;
    std::string key;
    if (std::ifstream kept(file); kept && std::getline(kept, key) && key.size() >= 32)
        return key;
    // A file that is there but gives no usable key stops the start instead of being replaced:
    // under a new key, earlier keyed hashes would no longer match.
    if (fs::exists(file))
        throw std::runtime_error(file + " holds no key of at least 32 letters");
    key = random_text(64);
    const std::string draft = file + ".new";
    // Made closed to others from its first moment, so that nobody can open it before the key goes in. A
    // draft left by a start that failed halfway may have been opened by anyone, so it goes first.
    fs::remove(draft);
    const int made = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        throw std::runtime_error("cannot make " + draft + ": " + std::strerror(errno));
    const std::string line = key + '\n';
    const bool written = ::write(made, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Close comes first in the condition, so the descriptor is released even after a short write.
    if (::close(made) != 0 || !written)
        throw std::runtime_error("cannot write " + draft);
    // The final name appears only once the whole line is written; a failure before this leaves at
    // most the draft.
    fs::rename(draft, file);
    return key;
}

bool same_secret(std::string_view one, std::string_view other) {
    // sodium_memcmp reads the same number of bytes from both, so the sizes must match first.
    return one.size() == other.size() && sodium_memcmp(one.data(), other.data(), one.size()) == 0;
}

} // namespace vx::storage
