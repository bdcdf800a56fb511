// Every object of the match, in creation order. For what lies near a point, ask the world's space.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vx {

class strct_obj_base;
enum class building_role;
struct catalogue_entry;

class registry {
public:
    using list = std::vector<strct_obj_base*>;

    // Creating an object adds to these, so copy a list to walk it while doing that.
    const list& all() const { return objects; }
    const list& buildings() const { return all_buildings; }

    // Null for an id that is empty or gone. The entry holds the identity, so this is also
    // `find_strobj_with_id` and `find_base_strobj_with_id`.
    strct_obj_base* find_obj_with_id(const std::string& id) const;
    // Whether an object with this id has stood in the match on this copy, now or before.
    bool ever_held(const std::string& id) const;

    // These leave out the destroyed, and keep the unfinished.
    list buildings_of(std::string_view owner) const;
    list buildings_of(std::string_view owner, building_role role) const;
    bool has_built(std::string_view owner, const catalogue_entry& item) const;
    bool has_ability(std::string_view owner, std::string_view name) const;
    bool team_has_building(int team) const;

private:
    friend class strct_obj_base;
    void add_obj(strct_obj_base& added);
    // A destroyed object leaves at once, so every entry is valid (`IsValid`) and there is nothing for
    // `remove_null_obj` to prune.
    void remove(strct_obj_base& leaving);

    list objects, all_buildings;
    std::unordered_map<std::string, strct_obj_base*> by_id;
    std::unordered_set<std::string> gone;
};

} // namespace vx
