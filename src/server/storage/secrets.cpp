#include "server/storage/secrets.h"

#include <sodium.h>

#include <stdexcept>

namespace vx::storage {
namespace {

void require_sodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("no source of random numbers");
}

} // namespace

int random_below(int limit) {
    require_sodium();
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

bool same_secret(std::string_view one, std::string_view other) {
    return one.size() == other.size() && sodium_memcmp(one.data(), other.data(), one.size()) == 0;
}

} // namespace vx::storage
