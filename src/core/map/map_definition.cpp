/*
 * Turns a map file into checked positions for starts, docks, rigs and zones. The landscape is
 * built first, because the checks measure against its sea and hill fields. What the file gives for
 * one player is then mirrored through the landscape's flips, so the lists for players follow the
 * order of the flips. A position that does not fit fails at its own entry in the file.
 */
#include "core/map/map_definition.h"

#include <array>

#include "core/map/landscape.h"
#include "engine/data/data_node.h"
#include "engine/navigation/clearance_grid.h"

namespace vx {
namespace {

// By scene: two players and four on the classic map, the ground battle and the new ground battle.
constexpr std::array map_ids{"emerald_strait", "frost_sound", "long_oasis",
                             "salt_cross",     "amber_coast", "crown_island"};

// Looking down at 50 degrees from 28 up, the view meets the ground 28 / tan 50 = 23.5 ahead, close
// to the setback below.
constexpr float camera_height = 28, camera_pitch = 50;
// How far south of what it looks at the camera stands, at that height.
constexpr float camera_setback = 23;
constexpr float dock_offshore = 5, dock_reach = 72;
// Landing is 7 + 9 = 16 from the centre, within the capture radius of 26, and the approach begins
// at 23.
constexpr float landing_distance = map_rig::platform_radius + 9, approach_distance = landing_distance + 7;

// Slides a rough position to its distance from the beach.
pose read_dock(const data_node& entry, const landscape& land, vec2 flag) {
    vec2 at = entry.vec2();
    // Each step moves by the remaining error: at 3 inland it goes 8 seawards, at 9 offshore 4
    // back. It repeats because roughened, interpolated distances are not exact. Far from a coast
    // the direction is zero, so the point stays put and the check below refuses it.
    for (int i = 0; i < 8; ++i)
        at -= land.sea.outwards(at, 2) * (land.sea.at(at) + dock_offshore);
    if (std::abs(land.sea.at(at) + dock_offshore) > 0.5f)
        entry.fail("is not near a coast");
    if (glm::distance(at, flag) > dock_reach)
        entry.fail("is too far from the flag to be built on");
    // The wider reach of 7 evens out small bends in the coast, so the dock faces the general
    // direction of the sea.
    return {on_ground(at), look_rotation(on_ground(-land.sea.outwards(at, 7)))};
}

std::vector<map_start> read_starts(const data_node& entry, const landscape& land) {
    const vec2 flag = entry["flag"].vec2();
    std::vector<pose> docks;
    for (const auto& dock : entry["docks"].items())
        docks.push_back(read_dock(dock, land, flag));
    if (docks.empty())
        entry.fail("needs a dock");

    std::vector<map_start> starts;
    for (const vec2 flip : land.flips) {
        const vec3 mirror(flip.x, 1, flip.y), at = on_ground(flag) * mirror;
        // The camera's offset is added after mirroring, so every player's camera stands south of
        // its flag and looks north.
        map_start& start = starts.emplace_back(map_start{
            at, {at + vec3(0, camera_height, -camera_setback), euler(camera_pitch, 0, 0)}, flip.y < 0});
        // A mirror image is not a rotation, so the forward direction is mirrored and a new
        // rotation made from it.
        for (const pose& dock : docks)
            start.docks.push_back({dock.position * mirror, look_rotation(dock.forward() * mirror)});
    }
    return starts;
}

// Each player lands on the side of the rig that faces its own part of the map.
map_rig make_rig(const data_node& entry, vec2 at, const landscape& land) {
    // The centre must be 28 from the coast, which leaves 5 of water beyond the approach points.
    // The field can tell this because it measures up to 36.
    if (land.sea.at(at) > -approach_distance - 5)
        entry.fail("needs more open water round it");
    map_rig rig{on_ground(at)};
    for (const vec2 flip : land.flips) {
        const vec3 side = on_ground(glm::normalize(vec2(land.flips.size() == 4 ? -1 : 0, -1)) * flip);
        rig.slots.push_back(
            {rig.position + side * approach_distance, rig.position + side * landing_distance});
    }
    return rig;
}

} // namespace

map_definition map_definition::load(int scene) {
    if (scene < first_scene || scene > last_scene)
        throw content_error("scene " + std::to_string(scene) + " is not a battle map");
    const std::string id = map_ids[scene - first_scene];
    map_definition map = read(data_node::load(data_folder() / "maps" / (id + ".toml")));
    map.scene = scene;
    map.id = id;
    return map;
}

map_definition map_definition::read(const data_node& file) {
    map_definition map;
    map.name = file["name"].text();
    const vec2 half = file["size"].vec2() / 2.f;
    // Half the size must be a multiple of the grid's spacing of 2, so that samples mirror onto
    // samples. A size of 130 gives 65, which is refused.
    if (half != glm::round(half / distance_field::spacing) * distance_field::spacing ||
        std::min(half.x, half.y) < 60)
        file["size"].fail("must be multiples of 4, from 120");
    map.area = {-half, half};
    // The camera looks about 23 ahead of itself, hence the uneven limits: with a half size of 60
    // its z runs from -64 to 30, and it looks at about -41 to 53.
    map.camera_bounds = {-half + vec2(14, -4), half - vec2(14, 30)};
    map.land = std::make_shared<landscape>(file, map.area);

    const landscape& land = *map.land;
    map.starts = read_starts(file["start"], land);
    map.fixed_rig = make_rig(file["fixed_rig"], file["fixed_rig"].vec2(), land);
    for (const auto& entry : file["rigs"].items())
        for (const vec2 at : land.images_of(entry.vec2()))
            map.rigs.push_back(make_rig(entry, at, land));
    for (const auto& entry : file["zones"].items())
        for (const vec2 at : land.images_of(entry.vec2())) {
            const map_zone& zone = map.zones.emplace_back(map_zone{on_ground(at)});
            if (std::min(land.sea.at(at), land.hills.at(at)) < zone.capture_radius)
                entry.fail("needs more open land round it");
        }
    // This has to stay behind the last read, including those in the landscape's constructor.
    file.reject_unread();
    return map;
}

} // namespace vx
