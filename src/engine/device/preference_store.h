// The device's persistent map from text to text.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace vx {

class preference_store {
public:
    virtual ~preference_store() = default;

    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual void erase_all() = 0;
    // Makes every earlier change survive a crash. Costs what changed.
    virtual void flush() = 0;
};

// Keeps nothing beyond the run: for tests and simulated matches.
class memory_preferences final : public preference_store {
public:
    std::optional<std::string> get(const std::string& key) const override {
        const auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional(found->second);
    }
    void set(const std::string& key, const std::string& value) override { entries[key] = value; }
    void erase_all() override { entries.clear(); }
    void flush() override {}

    std::map<std::string, std::string> entries;
};

} // namespace vx
