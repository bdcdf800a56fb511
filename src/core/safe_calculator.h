// The keyed settings store: every tunable number, and everything about the player that outlives a run.
// On disk, keys and values are scrambled with a key bound to the device. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

class preference_store;

class safeCalculator {
public:
    safeCalculator(preference_store& preferences, std::string_view device_id);
    safeCalculator(const safeCalculator&) = delete;

    // No read fails: a missing entry, or one that is not of the type, gives the default.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    template <class T>
    T getall(std::string_view key, T defaultValue) const {
        if constexpr (std::is_same_v<T, int>)
            return GetInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key, defaultValue);
        else if constexpr (std::is_same_v<T, bool>)
            return GetBool(key, defaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            return GetString(key, defaultValue);
        else
            return defaultValue;
    }

    // Fills each card's cool-down period from `<key_base>_timecard<index>`; a missing key gives 0. The
    // cards' other fields are left as they are.
    template <class Cards>
    Cards& set_card_time(Cards& cards, std::string_view key_base) const {
        for (std::size_t i = 0; i < cards.size(); ++i)
            cards[i].period_time = float(GetInt(std::string(key_base) + "_timecard" + std::to_string(i), 0));
        return cards;
    }

    // A writer of many entries passes autoSave false, and flushes once at the end.
    void set_chksum(std::string_view key, std::string_view value, bool autoSave = true);
    void set_chksum(std::string_view key, const char* value, bool autoSave = true);
    void set_chksum(std::string_view key, int value, bool autoSave = true);
    // A whole number is written without a fraction, so that it can be read as an int too.
    void set_chksum(std::string_view key, float value, bool autoSave = true);
    void set_chksum(std::string_view key, bool value, bool autoSave = true);
    void flush();
    // Wipes the whole preference store, and saves that.
    void erase_all();

    static std::string Encrypt(std::string_view plainText, std::string_view key);
    // Empty when the text is not Base64.
    static std::string Decrypt(std::string_view encryptedText, std::string_view key);

private:
    struct entry {
        bool exists = false;
        std::optional<std::string> text;
    };
    entry look_up(std::string_view key) const;

    preference_store& preferences;
    std::string masterKey;
};

} // namespace vx
