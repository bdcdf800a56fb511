/*
 * Reads one named mood out of the shared file into a plain struct, with single values taken
 * directly and lists through a helper that takes a reader for the entries.
 */
#include "core/map/map_mood.h"

#include "engine/data/data_node.h"

namespace vx {
namespace {

// The reader's return type decides the type of the list. An empty list is refused here, so code
// that picks a random crop or flower need not check for one.
template <class Read>
auto read_some(const data_node& list, Read read) {
    std::vector<decltype(read(list))> all;
    for (const auto& item : list.items())
        all.push_back(read(item));
    if (all.empty())
        list.fail("needs at least one entry");
    return all;
}

// The choice comes back as an index and is cast, so these names must stand in the order of the
// `plant` enum.
plant read_plant(const data_node& name) {
    return plant(name.choice({"broadleaf", "pine", "palm", "cactus"}));
}

color read_color(const data_node& text) {
    return text.color();
}

} // namespace

map_mood map_mood::load(std::string_view name) {
    const data_node entry = data_node::load(data_folder() / "maps/moods.toml")[name];
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new member goes in the same place in both.
    const map_mood mood{
        .ground = entry["ground"].color(),
        .ground_dark = entry["ground_dark"].color(),
        .ground_dry = entry["ground_dry"].color(),
        .patches = entry["patches"].color(),
        .earth = entry["earth"].color(),
        .sand = entry["sand"].color(),
        .rock = entry["rock"].color(),
        .summit = entry["summit"].color(),
        .deep_water = entry["deep_water"].color(),
        .shallow_water = entry["shallow_water"].color(),
        .sun = entry["sun"].color(),
        .sky = entry["sky"].color(),
        .haze = entry["haze"].color(),
        .to_sun = direction_of(entry["to_sun"].vec3()),
        .wood_plants = read_some(entry["wood_plants"], read_plant),
        .wild_plants = read_some(entry["wild_plants"], read_plant),
        .leaves = read_some(entry["leaves"], read_color),
        .flowers = read_some(entry["flowers"], read_color),
        .crops = read_some(entry["crops"], read_color),
        .needles = entry["needles"].color(),
        .lushness = entry["lushness"].number(),
    };
    entry.reject_unread();
    return mood;
}

} // namespace vx
