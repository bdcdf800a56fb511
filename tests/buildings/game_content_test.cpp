/*
 * Checks that each model named in the catalogue exists and has the anchors its unit needs, first
 * on the shipped data, then on a temporary copy with one extra tank.
 */
#include <fstream>

#include "support/battle.h"

namespace vx {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// A fault is thrown, and GoogleTest fails a test on an uncaught exception, so no assertion is
// needed.
TEST(game_content, every_model_has_the_anchors_that_its_behaviours_need) {
    test_content().plans.check_models();
}

// The shipped catalogue with one more `us` tank, whose model is `model`.
struct tank_with_model : testing::Test {
    ~tank_with_model() override { std::filesystem::remove_all(folder); }

    // The folder must not hold an earlier copy: without an overwrite option, copy throws on files
    // that already exist. This is why the loop below empties it after each round.
    void load(const std::string& model) {
        std::filesystem::create_directories(folder);
        for (const auto* each : {"factions", "templates.toml", "settings.toml"})
            std::filesystem::copy(data_folder() / each, folder / each,
                                  std::filesystem::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the entry is on disk before
        // game_content reads it.
        std::ofstream(folder / "factions/us.toml", std::ios::app) << R"(
[ground.us_new]
like = "tank"
name = "تانک نو"
model = ")" << model << R"("
cost_key = "us_cost_new"
cost = 1200
stats = { speed = 4, mxhealth = 520, radar_range = 35, attack_range = 35 }
canon = { like = "tank_gun", range = 35, reload_time = 5, damage = { gunit = 130 } }
)";
        game_content(folder).plans.check_models();
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantorix-models-" + std::to_string(getpid()));
};

// Shows that the added entry is valid in itself, so the failures in the next test come from the
// model.
TEST_F(tank_with_model, loads_with_a_model_that_fits_it) {
    EXPECT_NO_THROW(load("us_abram"));
}

TEST_F(tank_with_model, names_its_file_and_entry_when_the_model_is_missing_or_lacks_an_anchor) {
    for (const auto& [model, fault] : {std::pair{"us_nothing", "there is no model \"us_nothing\""},
                                       std::pair{"us_tractor", "has no anchor \"canon_muzzle0\""}}) {
        SCOPED_TRACE(model);
        EXPECT_THAT([&] { load(model); },
                    ThrowsMessage<content_error>(
                        AllOf(HasSubstr("factions/us.toml"), HasSubstr("us_new"), HasSubstr(fault))));
        std::filesystem::remove_all(folder);
    }
}

} // namespace
} // namespace vx
