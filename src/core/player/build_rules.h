// What one player may build now, and where. The build bar and the computer players both ask here.
#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/scene.h"

namespace vx {

class pl_controller;
class strct_obj_base;
struct catalogue_entry;

// On a construction vehicle: its owner can build near any flag or zone that it covers.
struct tractor_builder final : component {
    explicit tractor_builder(std::string basekey) : basekey(std::move(basekey)) {}

    const std::string basekey;
};

// On a reveal: some buildings can stand only in what their owner has uncovered.
struct revealed_area final : component {
    revealed_area(std::string owner, float radius) : owner(std::move(owner)), radius(radius) {}

    std::string owner;
    float radius;

private:
    void on_destroy() override;
};

// The construction vehicles as last found. The scene is searched for them again at most every two seconds,
// so a vehicle made in between opens nothing until then.
struct tractor_cache {
    static constexpr double CACHE_REFRESH_TIME = 2.0;

    std::vector<handle<tractor_builder>> cachedTractors;
    double lastCacheTime = 0;
};

// What a placement that another player's game sent would break on this copy.
enum class broken_rule { none, faction, one_of_a_kind, overlap, prerequisite, place };

class build_rules {
public:
    // The owner's own game judges where the player's finger is. Another copy judges what that game sent, a
    // moment later and on a copy whose units and last losses may differ a little: it counts what went lately
    // as standing, and what is going as gone, so that it never refuses what the owner's game allowed.
    enum class judge { owner, peer };
    // How far a peer's unit or reveal may lie from where its owner's game had it: a moving unit's drift
    // between the copies, from one position report to the next.
    static constexpr float peer_drift = 20;
    // A spot on the very edge of a radius, as the owner's game measured it, stays inside here.
    static constexpr float edge_tolerance = 0.5f;
    // A card's spot within this of a coast counts as neither land nor sea, wherever the finger was.
    static constexpr float coast_margin = 1;

    build_rules(pl_controller& player, std::string owner, judge by = judge::owner)
        : player(player), owner(std::move(owner)), by(by) {}

    // Every rule that the owner's game applies to its player's placement, from the build bar to the
    // relayed copy: the faction's build list, the one-of-a-kind rule, overlap, prerequisites and place.
    broken_rule breaks(const catalogue_entry& item, const pose& at) const;

    // A build-bar entry keeps its vehicles across its drags; without a cache every test searches the scene.
    tractor_cache* cache = nullptr;
    // Writes what each placement test found to the log.
    bool debug_mode = false;

    // Prerequisites, the one-of-a-kind rule and the map kind; not money.
    bool chk_can_build(const catalogue_entry& item) const;
    // By the one-of-a-kind rule or the map kind, so that no prerequisite would help.
    bool is_ruled_out(const catalogue_entry& item) const;
    // A player has one headquarters and one navy yard, finished or not.
    bool have_another_restrict_building(const catalogue_entry& item) const;

    // Whether the building may stand there. A navy yard must stand on one of the player's docks; `in_sea`
    // tells whether its marker has snapped to one.
    bool check_near_flag(const catalogue_entry& item, const pose& at, bool in_sea = true) const;
    // How far from the player's flag it may stand.
    float distance(const catalogue_entry& item) const;
    // Around a capture zone that a construction vehicle covers.
    float zonedistance(const catalogue_entry& item) const;
    pose nearest_dock(vec3 to) const;
    // Whether it would overlap a building of any player.
    bool chk_collide_with_another(const catalogue_entry& item, const pose& at) const;
    // Whether a cursor of this shape touches a match object, a flag or a hill. Trees give way.
    bool near(const box& cursor) const;
    // Whether a card that needs a free spot finds this one taken: as `near`, and for a peer's card by a
    // building that stands in the way, though not by units, which stand a little apart on each copy.
    bool spot_taken(const box& cursor) const;

private:
    bool chk_near_flag_and_tractor_pos(const catalogue_entry& item, vec3 point) const;
    const std::vector<handle<tractor_builder>>& tractors() const;
    bool opens_area(vec3 center, float radius) const;
    bool is_revealed(vec3 point) const;
    bool stands(const catalogue_entry& needed) const;
    bool has_ability(std::string_view name) const;
    // What counts as standing in the way: for a peer's placement, not what is already going.
    bool blocks(const strct_obj_base& building) const;

    pl_controller& player;
    std::string owner;
    judge by;
    mutable tractor_cache own_cache;
};

} // namespace vx
