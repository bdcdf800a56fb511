// How much oil each player can have earned by what this copy has seen: the oil rigs it held here and, where
// tankers carry the oil home, its tankers, second by second. A peer's game reports its own total, and a total
// beyond that is not believed.
#pragma once

#include <string>
#include <unordered_map>

namespace vx {

class pl_controller;

// What a tanker unloads in a second, and what it takes aboard at a rig in one.
constexpr float tanker_oil_step = 100;

class oil_ceiling {
public:
    explicit oil_ceiling(const pl_controller& rules) : rules(rules) {}

    // One second of income for every player, by what each holds on this copy now.
    void count_second();
    // Whether a player's game can have earned this total by now. A copy learns of a capture, or of a tanker,
    // a little later than its owner's game, or after a cut; the lead allowed covers that.
    bool believable(const std::string& owner, float total) const;
    // What this copy saw the player earn, without the lead.
    float earned_by(const std::string& owner) const;
    float lead(const std::string& owner) const;

private:
    bool rigs_pay() const;
    bool tankers_pay() const;
    float income_each_second(const std::string& owner) const;

    const pl_controller& rules;
    std::unordered_map<std::string, double> earned;
};

} // namespace vx
