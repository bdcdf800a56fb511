#include "core/safe_calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <sodium.h>

#include "engine/device/preference_store.h"

// Starts the master key. A build may set its own, but changing it orphans every installation's entries.
#ifndef VANTORIX_STORE_PREFIX
#define VANTORIX_STORE_PREFIX "Vx7#qLm2!rT"
#endif

namespace vx {
namespace {

std::u16string to_utf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        int missing = lead < 0xc0 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
        char32_t point = missing ? lead & (0x3f >> missing) : lead < 0x80 ? lead : 0xfffd;
        for (; missing && i < text.size() && (text[i] & 0xc0) == 0x80; --missing)
            point = point << 6 | (text[i++] & 0x3f);
        if (missing || point > 0x10ffff)
            point = 0xfffd;
        if (point > 0xffff) {
            units += char16_t(0xd7c0 + (point >> 10));
            point = 0xdc00 | (point & 0x3ff);
        }
        units += char16_t(point);
    }
    return units;
}

// Half a surrogate pair is encoded like any other unit, so that every scrambled text comes back whole.
std::string to_utf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t point = units[i];
        if ((point & 0xfc00) == 0xd800 && i + 1 < units.size() && (units[i + 1] & 0xfc00) == 0xdc00)
            point = (point - 0xd7c0) << 10 | (units[++i] & 0x3ff);
        int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
        text += char(following ? 0xff80 >> following | point >> 6 * following : point);
        while (following--)
            text += char(0x80 | (point >> 6 * following & 0x3f));
    }
    return text;
}

std::string scramble(std::string_view text, std::string_view key) {
    auto units = to_utf16(text);
    if (const auto mask = to_utf16(key); !mask.empty())
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] ^= mask[i % mask.size()];
    return to_utf8(units);
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

template <class T>
T parse_number(std::string_view text, T fallback) {
    text = trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(number) ? number
                                                                                             : fallback;
}

bool is_word(std::string_view text, std::string_view lower_case) {
    return std::ranges::equal(trimmed(text), lower_case, [](char a, char b) { return (a | 0x20) == b; });
}

// The fixed text, then the device's id. A short key such as "name" is scrambled by the fixed text alone, so
// that text is masked with a digest of the id: otherwise another device would find the entry, and misread it.
std::string master_key_of(std::string_view device_id) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(device_id.data()), device_id.size());
    std::string key = VANTORIX_STORE_PREFIX;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = char((key[i] ^ digest[i % sizeof digest]) & 0x7f);
    return key.append(device_id);
}

} // namespace

safeCalculator::safeCalculator(preference_store& preferences, std::string_view device_id)
    : preferences(preferences), masterKey(master_key_of(device_id)) {}

// Nothing is kept between reads: each one scrambles its key and reads the entry afresh.
safeCalculator::entry safeCalculator::look_up(std::string_view key) const {
    entry read;
    if (const auto stored = key.empty() ? std::nullopt : preferences.get(Encrypt(key, masterKey))) {
        read.exists = true;
        // The value repeats its key, so that one entry's content cannot be copied into another.
        if (const auto plain = Decrypt(*stored, masterKey); plain.starts_with(key))
            read.text = plain.substr(key.size());
    }
    return read;
}

int safeCalculator::GetInt(std::string_view key, int defaultValue) const {
    const auto text = look_up(key).text;
    return text ? parse_number(*text, defaultValue) : defaultValue;
}

float safeCalculator::GetFloat(std::string_view key, float defaultValue) const {
    const auto text = look_up(key).text;
    if (!text)
        return defaultValue;
    if (text->find(',') == std::string::npos)
        return parse_number(*text, defaultValue);
    auto ungrouped = *text;
    std::erase(ungrouped, ',');
    return parse_number(ungrouped, defaultValue);
}

bool safeCalculator::GetBool(std::string_view key, bool defaultValue) const {
    const auto text = look_up(key).text;
    if (text && is_word(*text, "true"))
        return true;
    return text && is_word(*text, "false") ? false : defaultValue;
}

std::string safeCalculator::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto text = look_up(key).text;
    return text ? *text : std::string(defaultValue);
}

// Looks at the entry's presence only, so an empty key is looked up like any other.
bool safeCalculator::HasKey(std::string_view key) const {
    return preferences.get(Encrypt(key, masterKey)).has_value();
}

void safeCalculator::set_chksum(std::string_view key, std::string_view value, bool autoSave) {
    std::string name(key), text(value);
    preferences.set(Encrypt(name, masterKey), Encrypt(name + text, masterKey));
    if (autoSave)
        flush();
}

void safeCalculator::set_chksum(std::string_view key, const char* value, bool autoSave) {
    set_chksum(key, std::string_view(value), autoSave);
}

void safeCalculator::set_chksum(std::string_view key, int value, bool autoSave) {
    set_chksum(key, std::to_string(value), autoSave);
}

void safeCalculator::set_chksum(std::string_view key, float value, bool autoSave) {
    set_chksum(key, fmt::format("{}", value), autoSave);
}

void safeCalculator::set_chksum(std::string_view key, bool value, bool autoSave) {
    set_chksum(key, value ? "True" : "False", autoSave);
}

void safeCalculator::erase_all() {
    preferences.erase_all();
    preferences.flush();
}

void safeCalculator::flush() {
    preferences.flush();
}

std::string safeCalculator::Encrypt(std::string_view plainText, std::string_view key) {
    const auto bytes = scramble(plainText, key);
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminator
    return text;
}

std::string safeCalculator::Decrypt(std::string_view encryptedText, std::string_view key) {
    std::string bytes(encryptedText.size(), '\0');
    std::size_t length = 0;
    if (bytes.empty() || sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                                           encryptedText.data(), encryptedText.size(), nullptr, &length,
                                           nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    bytes.resize(length);
    return scramble(bytes, key);
}

} // namespace vx
