// How the two teams stand: health levels, oil, zone points and buildings destroyed. The figures live in
// the room's player records.
#pragma once

#include "core/match_state.h"
#include "engine/event.h"

namespace vx {

class safeCalculator;
struct uniq_id;

enum class resource { oil, zone };

// A team's figure beside its full or its goal value.
struct team_share {
    float value = 0, whole = 0;

    float fraction() const { return whole > 0 ? value / whole : 0; }
    bool reached() const { return whole > 0 && value >= whole; }
};

class team_scores {
public:
    team_scores(match_state& match, const safeCalculator& settings) : match(match), settings(settings) {}

    team_share health(int team) const;
    team_share total(resource of, int team) const;

    void set_damage_result(float damage, const std::string& owner);
    void set_oil_result(float oil, const std::string& owner);
    void set_zone_result(float zone, const std::string& owner);
    // Counts a destroyed building for both sides; true when an enemy destroyed it.
    bool add_building_xplode(const uniq_id& building, const std::string& destroyer);

    event<> on_health_changed;
    event<resource> on_resource_changed;
    // A team's health is used up, or it has reached its goal: time for the winner test.
    event<> on_decided;

private:
    void add(resource of, float amount, const std::string& owner);

    match_state& match;
    const safeCalculator& settings;
};

} // namespace vx
