// Where a computer player's buildings stand: in rows around the flag with lanes between them, income at the
// back, factories towards the enemy and anti-air spread over all of it.
#pragma once

#include <optional>

#include "core/player/build_rules.h"

namespace vx {

class ai_seat;

class base_layout {
public:
    explicit base_layout(ai_seat& seat);

    // Nothing when there is no room for it.
    std::optional<pose> site_for(const catalogue_entry& item) const;
    // Open ground on the enemy's side of the base, where the army gathers.
    vec3 rally_point() const { return rally; }

private:
    vec3 find_rally_point() const;
    vec3 wished_place(const catalogue_entry& item) const;
    vec3 least_defended_place() const;
    bool leaves_room(const catalogue_entry& item, vec3 at) const;
    box ground_of(const catalogue_entry& item, vec3 at) const;

    ai_seat& seat;
    build_rules rules;
    vec3 front, rally;
    std::vector<vec3> plots;
};

} // namespace vx
