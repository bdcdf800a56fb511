/*
 * Draws each chosen battle map into one PNG sheet: a marked picture from above beside seven views
 * from closer by. A single stage serves all the scenes, so write_sheet() hangs everything it
 * builds under one root object and destroys that before the next map is loaded. The overhead
 * picture comes first, and its camera is switched off before the stage's other pictures are taken.
 */
#include "lab/map_sheets.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "core/map/battle_map.h"
#include "core/map/landscape.h"
#include "desktop/render/stage.h"
#include "engine/graphics/shapes.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

// A sheet is 1920 by 1080 pixels. The overhead picture fills the upper two cells of the left
// column, and the views take the other seven.
constexpr glm::ivec2 tile{640, 360}, tiles{3, 3};

void mark(object& root, vec3 at, float radius, color tint) {
    object& spot = root.create_child("mark");
    spot.set_position(at);
    auto& ring = spot.add<ring_view>();
    ring.radius = radius;
    ring.width = 1.5f;
    ring.tint = tint;
    // Only cameras that look at the minimap layer see the ring, as the overhead one does.
    ring.cameras = seen_by::minimap;
}

gl::snapshot picture_from_above(stage& set, object& root, const map_definition& map) {
    for (const auto& start : map.starts) {
        for (const float radius : {3.f, 75.f})
            mark(root, start.flag, radius, start.side == 0 ? rgb(0x3c8cff) : rgb(0xff4c3c));
        for (const pose& dock : start.docks)
            mark(root, dock.position, 5, rgb(0xffffff));
    }
    for (const auto& rig : map.rigs)
        mark(root, rig.position, rig.capture_radius, rgb(0xffc83c));
    mark(root, map.fixed_rig.position, map_rig::platform_radius, rgb(0xffc83c));
    for (const auto& zone : map.zones)
        mark(root, zone.position, zone.capture_radius, rgb(0xe070ff));

    object& above = root.create_child("overhead camera");
    above.set_pose({axis::up * 60.f, euler(90, 0, 0)});
    auto& lens = above.add<camera>();
    lens.sees = seen_by::minimap;
    lens.backdrop = rgb(0x10161c);
    const glm::ivec2 size = tile * glm::ivec2(1, 2);
    // Takes the larger of the map's depth and the height at which its width still fits the 640 by
    // 720 picture. A map 200 wide and 100 deep needs 200 * 720 / 640 = 225.
    lens.orthographic_height = std::max(map.area.size().y, map.area.size().x * float(size.y) / float(size.x));
    set.run_for(20ms);
    auto picture = set.picture(size);
    above.set_active(false);
    return picture;
}

void write_sheet(stage& set, const map_definition& map, const std::filesystem::path& file) {
    object& root = set.world.create("map");
    root.add<battle_map>(map);
    auto sheet = gl::snapshot::blank(tile * tiles);
    sheet.paste(picture_from_above(set, root, map), {0, 0});

    const map_start& home = map.starts.front();
    // A map without woods shows its origin instead. The point's y is a distance along the ground,
    // so it becomes z in the view below.
    const vec3 wood = map.land->woods.empty() ? vec3(0) : map.land->woods[0][0];
    // Each place is a column and a row. The first start needs at least one dock and the map at
    // least one zone, because front() is taken of both.
    const struct {
        glm::ivec2 place;
        vec3 target;
        float height;
    } views[] = {
        {{1, 0}, home.flag, 30},
        {{2, 0}, home.docks.front().position, 30},
        {{1, 1}, map.zones.front().position, 30},
        {{2, 1}, home.flag + vec3(10, 0, -10), 14},
        {{0, 2}, {wood.x, 0, wood.y}, 24},
        {{1, 2}, {map.camera_bounds.high.x, 0, map.camera_bounds.high.y + 25}, 30},
        {{2, 2}, {home.flag.x, 0, map.camera_bounds.low.y + 12}, 14},
    };
    for (const auto& view : views) {
        set.look_at(view.target, view.height);
        set.run_for(20ms);
        sheet.paste(set.picture(tile), tile * view.place);
    }
    sheet.save_png(file);
    // Takes the map, the marks and the overhead camera along, so that nothing of them shows in the
    // next sheet.
    root.destroy();
    set.world.settle();
}

} // namespace

int write_map_sheets(const std::filesystem::path& folder, std::vector<int> scenes) {
    // An empty list means every scene, and the count returned is then that of the filled list.
    if (scenes.empty())
        for (int scene = map_definition::first_scene; scene <= map_definition::last_scene; ++scene)
            scenes.push_back(scene);
    stage set;
    for (const int scene : scenes) {
        const auto map = map_definition::load(scene);
        write_sheet(set, map, folder / fmt::format("map_{}_{}.png", scene, map.id));
    }
    return int(scenes.size());
}

void add_map_sheets(CLI::App& lab) {
    // Shared pointers, because the options are filled and the callback runs only when main parses,
    // long after this function has returned.
    auto folder = std::make_shared<std::filesystem::path>();
    auto scenes = std::make_shared<std::vector<int>>();
    auto* command =
        lab.add_subcommand("maps", "Draws each battle map from above and through the battle camera");
    command->add_option("DIR", *folder, "Where the sheets go")->required();
    command->add_option("SCENE", *scenes, "Only these scenes, from 2 to 7");
    command->callback([=] { fmt::print("{{\"maps\": {}}}\n", write_map_sheets(*folder, *scenes)); });
}

} // namespace vx::lab
