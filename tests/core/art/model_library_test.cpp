/*
 * Assembles models from short recipes and from the real data folder and checks the meshes,
 * anchors, skins and error texts that come out. The library tests go through a catalogue and a
 * model_library, so they fail when an entry and its model disagree. The assembler tests skip both
 * and hand a recipe to the assembler through one helper, which lets them compare a shape with a
 * volume worked out by hand.
 */
#include "core/art/model_library.h"

#include <algorithm>
#include <fstream>

#include <unistd.h>

#include <gmock/gmock.h>

#include "core/art/model_assembler.h"
#include "core/content/catalogue.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The recipe is pasted behind "test = " and parsed as TOML, so it must carry its own quotes or
// braces: a quoted string is shape text, an inline table names a kit.
model assemble(const std::string& recipe) {
    const model_stock stock(data_folder() / "models");
    return model_assembler::assemble(
        "test", {data_node::parse("test = " + recipe, "test.toml")["test"], "us", "ground"}, stock);
}

// Adds the signed volumes of the tetrahedra between the origin and each triangle. Triangles facing
// inwards subtract, and a hole makes the sum depend on where the shape stands, so one number tests
// both closure and winding. The index count must be a multiple of three.
float volume_of(const mesh& shape) {
    float sum = 0;
    for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return shape.vertices[shape.indices[i + n]].position; };
        sum += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return sum;
}

// Names the last anchor of a numbered series: a module canon with 2 shots gives canon_muzzle1.
std::vector<std::string> promised_anchors(const catalogue_entry& entry) {
    std::vector<std::string> names;
    for (const auto& each : entry.modules)
        names.push_back(each.word + "_muzzle" + std::to_string(each.shots - 1));
    if (entry.kind == entry_kind::ship)
        names.push_back("wake");
    if (entry.kind == entry_kind::aircraft)
        names.push_back("hardpoint" + std::to_string(entry.hardpoints - 1));
    if (entry.kind == entry_kind::aircraft || entry.kind == entry_kind::drone ||
        entry.kind == entry_kind::missile)
        names.push_back("exhaust0");
    if (entry.kind == entry_kind::building)
        names.push_back("fire0");
    return names;
}

TEST(model_library, every_recipe_builds_a_sound_mesh) {
    const model_library models;
    for (const auto& id : models.ids()) {
        model_ptr built;
        EXPECT_NO_THROW(built = models.get(id));
        // A recipe that threw leaves built null; going on lets one run report every broken recipe.
        if (!built)
            continue;
        EXPECT_GT(built->bounds.half_size.x, 0) << id;
        EXPECT_TRUE(std::ranges::all_of(built->mesh.vertices, [](const vertex& each) {
            return std::abs(glm::length(each.normal) - 1) < 0.01f && glm::length(each.position) < 30;
        })) << id;
    }
}

TEST(model_library, every_entry_has_its_anchors_and_skins) {
    const catalogue items;
    const model_library models(&items);
    for (const auto& entry : items.entries()) {
        EXPECT_TRUE(models.has(entry->model)) << entry->id;
        // An entry that borrows another's model is tested for its presence alone, since the
        // anchors follow the modules of the entry that gave the model its id.
        if (entry->model != entry->id || !models.has(entry->id))
            continue;
        const auto built = models.get(entry->id);
        for (const auto& name : promised_anchors(*entry))
            EXPECT_TRUE(built->find_anchor(name)) << entry->id << ": " << name;
        // Finding the last muzzle would not notice one too many, so the series is counted as well.
        for (const auto& each : entry->modules)
            EXPECT_EQ(int(built->anchor_series(each.word + "_muzzle").size()), each.shots) << entry->id;
        const bool has_choice = entry->kind == entry_kind::building || entry->kind == entry_kind::ship;
        EXPECT_GE(built->skins.size(), has_choice ? 2u : 1u) << entry->id;
    }
}

TEST(model_library, a_new_tank_is_one_catalogue_entry) {
    namespace fs = std::filesystem;
    const auto folder = fs::temp_directory_path() / ("vantorix-models-" + std::to_string(getpid()));
    fs::copy(data_folder(), folder, fs::copy_options::recursive);
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the catalogue reads it.
    std::ofstream(folder / "factions" / "us.toml", std::ios::app) << R"(
[ground.us_new_tank]
like = "tank"
name = "new"
cost_key = "us_cost_new_tank"
cost = 900
model = { kit = "tracked", turret = "slab" }
stats = { speed = 4, mxhealth = 400, radar_range = 35, attack_range = 35 }
canon = { like = "tank_gun", range = 35, reload_time = 5, nm_shoot = 2, damage = { gunit = 100 } }
)";
    const catalogue items(folder);
    const model_library models(&items, folder);
    // The models below are fetched after the folder has gone, so the two constructors must have
    // read all that they need.
    fs::remove_all(folder);

    EXPECT_NO_THROW(items.find("us_new_tank")->data["model"].reject_unread());
    const auto tank = models.get("us_new_tank");
    EXPECT_EQ(tank->anchor_series("canon_muzzle").size(), 2u);
    EXPECT_EQ(tank->skins[0].name, models.get("us_abram")->skins[0].name);
}

TEST(model_assembler, solids_are_closed_and_face_outwards) {
    // The volumes follow from the recipes: the mirrored box is twice 1*2*3, the box with no top is
    // a pyramid of 2*2*3/3, and the L outline of area 5 gives 10 at depth 2. The same L is listed
    // in both directions and one scale is negative, because either could turn the faces inwards
    // and make the sum negative.
    const std::pair<const char*, float> cases[] = {
        {"'box 1,2,3 @4,1,0 mirror'", 12},
        {"'box 2,3,2 top=0,0 scale=1,-1,1'", 4},
        {"'prism 2 0,0 3,0 3,1 1,1 1,3 0,3 @1,1,1'", 10},
        {"'prism 2 0,3 1,3 1,1 3,1 3,0 0,0 @1,1,1'", 10},
        {"'slab 2 0,0 3,0 3,2 2,2 2,1 1,1 1,2 0,2 turn=20,30,40 @1,2,3'", 10},
        {"'tube 1 3 sides=4'", 6},
        {"'wing 0,0,0,2 3,0,0,2 thick=0.5 mirror'", 6},
    };
    for (const auto& [recipe, volume] : cases)
        EXPECT_NEAR(volume_of(assemble(recipe).mesh), volume, 0.01f) << recipe;
}

TEST(model_assembler, a_table_makes_a_tank_whose_barrel_is_outside_its_bounds) {
    const auto tank =
        assemble(R"({ kit = "tracked", hull = [3.6, 1.1, 6.2], turret = "wedge", barrel = 4.4 })");
    const int barrel = tank.find_part("canon_barrel");
    ASSERT_GT(barrel, 0);
    EXPECT_EQ(tank.parts[barrel].parent, tank.find_part("canon_turret"));
    EXPECT_EQ(tank.find_anchor("canon_muzzle0")->part, barrel);
    EXPECT_GT(tank.find_anchor("canon_muzzle0")->rest.position.z, 4.4f);
    // Half of the hull's length of 6.2; bounds that also reached the muzzle beyond 4.4 would be
    // longer.
    EXPECT_NEAR(tank.bounds.half_size.z, 3.1f, 0.1f);
    EXPECT_TRUE(tank.find_animation("move"));
}

TEST(model_assembler, mistakes_name_their_place) {
    const std::pair<const char*, const char*> cases[] = {
        {"'''box 1\nbux 1'''", "test.toml: test: line 2: there is no shape or kit named bux"},
        {"'box 1 bevl=0.1'", "\"bevl\" means nothing here"},
        {"'box 1,2'", "must be 3 number"},
        {"'box wide'", "nothing is named \"wide\""},
        {"'box 1/0'", "cannot be worked out"},
        {"'group { box 1'", "braces do not match"},
        {"'part wheel+ times=40 { box 1 }'", "too many parts"},
        {"'anchor wake'", "draws nothing"},
        {R"({ kit = "tracked", barel = 3 })", "test.barel: unknown field"},
        {R"({ kit = "tracked", turret = "odd" })", "test.toml: test: kits/vehicles.toml: tracked"},
    };
    // ThrowsMessage calls the lambda itself, so the recipe must be assembled inside it. An
    // exception of another type fails the test too.
    for (const auto& [recipe, message] : cases)
        EXPECT_THAT([text = recipe] { assemble(text); }, ThrowsMessage<content_error>(HasSubstr(message)));
}

} // namespace
} // namespace vx
