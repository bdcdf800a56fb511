// The identity of a match object, which is the same on every copy of the match.
#pragma once

#include "engine/space/collider.h"
#include "protocol/commands.h"

namespace vx {

struct uniq_id {
    // "pl2-7" is the eighth id of the player in slot 2. What weapons fire has none.
    std::string id;
    std::string owner;
    std::string teamtag;
    unit_type mytype = unit_type::building;
    bool stealth_active = false;
};

// Each team has a collider layer for each kind of object, so that a scan reads only what it can use.
namespace layer {

inline constexpr int kinds = 7;
constexpr layer_mask of(int team, unit_type kind) {
    return first_free << (team * kinds + int(kind));
}
constexpr layer_mask of_team(int team) {
    return ((1u << kinds) - 1) * of(team, unit_type::building);
}
constexpr layer_mask of_kind(unit_type kind) {
    return of(0, kind) | of(1, kind);
}
inline constexpr layer_mask match_objects = of_team(0) | of_team(1);

} // namespace layer
} // namespace vx
