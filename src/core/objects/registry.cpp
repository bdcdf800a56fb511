/*
 * Keeps the match's objects in a list, its buildings in a second list, and those with an id in a
 * map. An object's entry enters them when it awakes and leaves them in `on_destroy`, so the
 * registry points at objects without owning them. The rule queries walk the buildings alone and
 * filter them by owner or team, life and, for `has_built`, completion.
 */
#include "core/objects/registry.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"

namespace vx {

void registry::add_obj(strct_obj_base& added) {
    objects.push_back(&added);
    if (added.is(unit_type::building))
        all_buildings.push_back(&added);
    // `try_emplace` keeps the first holder of an id; a later object with the same id joins the
    // lists but not the map.
    if (!added.uid.id.empty())
        by_id.try_emplace(added.uid.id, &added);
}

// The object must be in the list: `base()` of a reverse iterator lies one past the element found,
// hence the `- 1`.
void registry::remove(strct_obj_base& leaving) {
    // What dies is mostly young, such as a rocket, so search from the end.
    objects.erase(std::find(objects.rbegin(), objects.rend(), &leaving).base() - 1);
    if (leaving.is(unit_type::building))
        std::erase(all_buildings, &leaving);
    // Only the object that the map holds may clear its id, so a second one with the same id leaves
    // the first findable.
    if (find_obj_with_id(leaving.uid.id) == &leaving) {
        by_id.erase(leaving.uid.id);
        gone.insert(leaving.uid.id);
    }
}

strct_obj_base* registry::find_obj_with_id(const std::string& id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
}

bool registry::ever_held(const std::string& id) const {
    return by_id.contains(id) || gone.contains(id);
}

registry::list registry::buildings_of(std::string_view owner) const {
    list found;
    for (auto* each : all_buildings)
        if (each->uid.owner == owner && each->alive())
            found.push_back(each);
    return found;
}

registry::list registry::buildings_of(std::string_view owner, building_role role) const {
    list found = buildings_of(owner);
    std::erase_if(found, [&](const strct_obj_base* each) { return !each->item || each->item->role != role; });
    return found;
}

// Compares entries by address, so `item` must be the catalogue's own entry and not a copy.
bool registry::has_built(std::string_view owner, const catalogue_entry& item) const {
    return std::ranges::any_of(all_buildings, [&](const strct_obj_base* each) {
        return each->item == &item && each->uid.owner == owner && each->alive() && each->built();
    });
}

bool registry::has_ability(std::string_view owner, std::string_view name) const {
    return std::ranges::any_of(all_buildings, [&](const strct_obj_base* each) {
        return std::ranges::count(each->abilities, name) > 0 && each->uid.owner == owner && each->alive();
    });
}

bool registry::team_has_building(int team) const {
    return std::ranges::any_of(all_buildings, [&](const strct_obj_base* each) {
        return each->team == team && each->alive() && !each->myhealth->given_up();
    });
}

} // namespace vx
