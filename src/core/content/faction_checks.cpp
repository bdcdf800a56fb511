/*
 * Checks a faction as a whole, after its entries have been linked to one another. check_faction
 * looks at the roles of the buildings, then at whether each building can be reached by some order
 * of construction, and last at the weapon list of each aircraft. The checks change nothing in the
 * faction, and a failure is raised on the data node concerned, so that the message points into the
 * content.
 */
#include "core/content/faction_checks.h"

#include <algorithm>
#include <set>

#include "core/content/catalogue.h"

namespace vx {
namespace {

void check_roles(const faction_entry& faction) {
    if (faction.buildings.empty() || faction.buildings.front()->role != building_role::base)
        faction.data["building"].fail("must begin with the headquarters");
    // The lookup by role yields one building, so a second one with that role differs from it by
    // address. Special buildings may be many.
    for (const auto* building : faction.buildings)
        if (building->role != building_role::special && faction.building(building->role) != building)
            building->data.fail("another building of the faction has its role");
}

// Builds whatever can be built until nothing more can.
void check_prerequisites(const faction_entry& faction) {
    // The empty ability is there from the start, so a building that needs none passes the same
    // test as the others.
    std::set<std::string> standing, abilities{""};
    const auto stands = [&](const std::string& id) { return standing.contains(id); };
    const auto can_build = [&](const catalogue_entry* building) {
        return std::ranges::all_of(building->needs, stands) && abilities.contains(building->needs_ability) &&
               (building->needs_one_of.empty() || std::ranges::any_of(building->needs_one_of, stands));
    };
    // Works on a copy and removes one building a round, so it must end. With c needing b and b
    // needing a, it takes a, b, c whatever their order in the list.
    for (auto waiting = faction.buildings; !waiting.empty();) {
        const auto next = std::ranges::find_if(waiting, can_build);
        // The building reported is the first one still waiting, which may itself only be held up
        // by another.
        if (next == waiting.end())
            waiting.front()->data.fail("has a prerequisite that nothing provides");
        standing.insert((*next)->id);
        abilities.insert((*next)->grants);
        waiting.erase(next);
    }
}

// A hardpoint falls back to weapon 0, and an aircraft tells air-to-air weapons by their higher numbers.
void check_weapons(const catalogue_entry& aircraft) {
    // The empty test must come first, as front() needs an element. False sorts before true, so
    // ground, ground, air passes and ground, air, ground fails.
    if (aircraft.weapons.empty() || aircraft.weapons.front()->air_to_air ||
        !std::ranges::is_sorted(aircraft.weapons, {}, &catalogue_entry::air_to_air))
        aircraft.data["weapons"].fail("must list ground weapons first, and then any air-to-air ones");
}

} // namespace

void check_faction(const faction_entry& faction) {
    check_roles(faction);
    check_prerequisites(faction);
    for (const auto* aircraft : faction.aircraft)
        check_weapons(*aircraft);
}

} // namespace vx
