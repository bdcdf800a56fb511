// A battle map as plain data: where the players start, and where the things stand that they fight over.
// The origin is the middle of the map, and every position has y = 0 unless it is a camera's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace vx {

class data_node;
struct landscape;

// A rectangle on the ground; the y of its corners is the world's z.
struct map_bounds {
    vec2 low{}, high{};

    vec2 center() const { return (low + high) / 2.f; }
    vec2 size() const { return high - low; }
};

struct map_start {
    vec3 flag{};
    pose camera;
    // 0 is the south and 1 the north. The first half of the slots lie in the south.
    int side = 0;
    // Where a navy yard may stand: in the water just off the beach, with +z pointing out to sea.
    std::vector<pose> docks;
};

struct map_rig {
    struct landing_slot {
        vec3 approach{}, landing{};
    };

    // Ships keep this far from its centre. The landing points lie well inside the capture circle.
    static constexpr float platform_radius = 7;

    vec3 position{};
    float capture_radius = 26;
    // One for each player slot.
    std::vector<landing_slot> slots;
};

struct map_zone {
    vec3 position{};
    float capture_radius = 16;
};

struct map_definition {
    static constexpr int first_scene = 2, last_scene = 7;

    // Reads and checks the file of that scene in data/maps/. Both throw content_error.
    static map_definition load(int scene);
    static map_definition read(const data_node& file);

    int scene = first_scene;
    std::string id;   // "emerald_strait"
    std::string name; // shown to the player

    // Where units can go, which is also what the minimap shows.
    map_bounds area;
    // Limits of the battle camera's own position. A room of two and a larger room play different maps, so
    // these are the pair that the controller's `set_mx` picks by the room's size.
    map_bounds camera_bounds;
    // One for each player slot. The tutorial's opponents build on their flags.
    std::vector<map_start> starts;
    // A navy yard snaps to a dock while the finger is this far from the flag.
    float min_build_distance_sea = 20, max_build_distance_sea = 90;

    // The capturable rigs of oil mode 2, and the one rig of oil mode 1.
    std::vector<map_rig> rigs;
    map_rig fixed_rig;
    std::vector<map_zone> zones;

    // Coasts, hills, roads and colours.
    std::shared_ptr<const landscape> land;
};

} // namespace vx
