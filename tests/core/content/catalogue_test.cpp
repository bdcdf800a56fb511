/*
 * Checks the content catalogue in two ways. The first tests read the shipped content through one
 * shared instance and pin down places, numbers and links between entries. The rest copy that
 * content to a temporary folder, append an entry to one faction's file and load a new catalogue
 * from there, so the shipped files stay untouched. Sound entries are looked up and compared with
 * the shared instance, while faulty ones must make loading throw a content_error that says where
 * the fault is.
 */
#include "core/content/catalogue.h"

#include <fstream>

#include <gmock/gmock.h>
#include <unistd.h>

namespace vx {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Loaded on first use and then shared by the tests, which is fine because it is handed out as
// const.
const catalogue& shipped() {
    static const catalogue content;
    return content;
}

// Keeps the order of the entries, so the ElementsAre checks below also fail when a list is merely
// reordered.
std::vector<std::string> ids(const std::vector<const catalogue_entry*>& entries) {
    std::vector<std::string> all;
    for (const auto* each : entries)
        all.push_back(each->id);
    return all;
}

// Profiles, replays and peers hold these numbers, so reordering a file would break them.
TEST(catalogue, keeps_the_places_that_are_stored_and_sent) {
    for (const auto& faction : shipped().factions()) {
        SCOPED_TRACE(faction.code);
        // The navy building sits at place 5 for these two factions and at 4 for the others, while
        // production is at place 1 for all of them.
        const int navy_yard = faction.code == "tr" || faction.code == "is" ? 5 : 4;
        EXPECT_EQ(shipped().build_item(faction.index, 1), faction.building(building_role::production));
        EXPECT_EQ(shipped().build_item(faction.index, navy_yard), faction.building(building_role::navy));
        EXPECT_TRUE(faction.ships.front()->is_like("tanker"));
    }
    // Places outside the table give null: faction_count is the first index past the last faction,
    // and 8 and -1 miss on either side of the build items.
    EXPECT_EQ(shipped().build_item(faction_count, 0), nullptr);
    EXPECT_EQ(shipped().build_item(0, 8), nullptr);
    EXPECT_EQ(shipped().build_item(0, -1), nullptr);

    const std::pair<const char*, int> numbers[] = {
        {"ir_simorgh", 4},          {"ch_h6k", 3},     {"us_b52", 5},         {"ru_tu16", 5},
        {"nz_dornier", 3},          {"is_harpy", 1},   {"is_skystriker", 3},  {"ir_majid", 7},
        {"ru_gmissile_luncher", 4}, {"kr_pongae5", 3}, {"us_airplanenavy", 4}};
    for (const auto& [id, number] : numbers)
        EXPECT_EQ(shipped().find(id)->number, number) << id;
    // An exact count, so adding or removing a stock key has to be matched here.
    EXPECT_EQ(shipped().stock_keys().size(), 125u);
}

TEST(catalogue, links_entries_to_one_another) {
    EXPECT_THAT(ids(shipped().find("ru_repair_item")->products), ElementsAre("ru_k50", "ru_mil28"));
    EXPECT_THAT(ids(shipped().find("nz_missile_item")->products_of(entry_kind::missile)),
                ElementsAre("nz_v2", "nz_a3", "nz_a4b", "nz_a9", "nz_a10b"));
    EXPECT_THAT(ids(shipped().find("ch_h6k")->weapons), ElementsAre("b52bomb"));
    EXPECT_THAT(shipped().find("us_missile_item")->needs_one_of,
                ElementsAre("us_airport_usa_item", "us_satellite_item"));
    EXPECT_EQ(shipped().find("eu_harizone")->module("lmg")->key, "eu_horizone_lmg");
}

// The shipped content with more entries at the end of one faction's file.
struct edited_content : testing::Test {
    // Without a recursive option, copy takes the files directly inside "factions" but none from
    // folders below it.
    edited_content() {
        std::filesystem::create_directories(folder);
        for (const auto* each : {"factions", "templates.toml", "settings.toml"})
            std::filesystem::copy(data_folder() / each, folder / each);
    }
    ~edited_content() override { std::filesystem::remove_all(folder); }

    // Starts again from the shipped us.toml on each call, so entries of an earlier call don't pile
    // up. The output stream is a temporary that closes at the end of its statement; without that,
    // the catalogue could read a file that isn't fully written.
    std::unique_ptr<catalogue> with(const std::string& entries) const {
        std::ofstream(folder / "factions/us.toml")
            << std::ifstream(data_folder() / "factions/us.toml").rdbuf() << entries;
        return std::make_unique<catalogue>(folder);
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantorix-content-" + std::to_string(getpid()));
    // Both entries end inside their own table, so a line added after the text, such as "debug_mode
    // = true", becomes one more field of us_new.
    const std::string tank = R"(
[ground.us_new]
like = "tank"
name = "تانک نو"
cost_key = "us_cost_new"
cost = 1200
stats = { speed = 4, mxhealth = 520, radar_range = 35, attack_range = 35 }
canon = { like = "tank_gun", range = 35, reload_time = 5, damage = { gunit = 130 } }
)";
    const std::string building = R"(
[building.us_new]
like = "special_building"
name = "نو"
cost_key = "us_cost_new"
cost = 1200
base_key = "us_new"
health = 300
needs = ["base"]
)";
};

TEST_F(edited_content, a_new_tank_is_one_entry) {
    const auto content = with(tank);
    // The entry names no building that makes it, yet it must turn up in this one's products, and
    // last because it was appended to the file.
    EXPECT_EQ(content->find("us_gfactory_item")->products.back()->id, "us_new");
    // One entry brings 25 settings, far more than the values it spells out.
    EXPECT_EQ(content->settings().size(), shipped().settings().size() + 1 + 5 + 19);
    const auto value = [&](const char* key) {
        return content->settings().at(content->find_setting(key)).value;
    };
    // The canon's damage table lists gunit alone, so that kind is detected and building isn't. The
    // radius_damage of 5 below isn't written in the entry at all.
    EXPECT_EQ(value("us_new_canon_detect_gunit"), setting_value(true));
    EXPECT_EQ(value("us_new_canon_detect_building"), setting_value(false));
    EXPECT_EQ(value("us_new_canon_radius_damage"), setting_value(5.f));
}

TEST_F(edited_content, a_fault_names_its_file_and_entry) {
    // Each case replaces the first occurrence of sound with faulty. The sound text must occur in
    // the entry, or replace throws out_of_range before anything is loaded. A faulty text ending in
    // "\nstats" puts a whole new line above the stats line.
    const struct {
        const std::string& entry;
        std::string sound, faulty, message;
    } cases[] = {
        {tank, "speed = 4, ", "", "speed: is missing"},
        {tank, "speed = 4", "speed = 0", "0 is outside 2 to 15"},
        {tank, "gunit = 130", "gunit = 0", "can hurt nothing"},
        {tank, "reload_time", "detects = [\"navy\"], reload_time", "can hurt nothing"},
        {tank, "reload_time", "detects = [\"tank\"], reload_time", "not a kind of target"},
        {tank, "\"tank_gun\"", "\"ray_gun\"", "no template"},
        {tank, "us_cost_new", "us_cost_abrams", "already has a default"},
        {tank, "stats", "without = [\"us_new_range\"]\nstats", "has no key"},
        {tank, "stats", "made_by = \"ru_repair_item\"\nstats", "has no building"},
        {tank, "stats",
         "damage_sets.us_new_shell = { damage = { building = 1 }, radius_damage = 5, reload_time = 5 "
         "}\nstats",
         "1 is outside 3 to 300"},
        {building, "\"base\"", "\"us_new\"", "nothing provides"},
        {building, "needs", "needs_ability = \"mozdoor\"\nneeds", "nothing provides"},
        {building, "special_building", "missile_site", "has its role"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.faulty);
        auto entry = each.entry;
        entry.replace(entry.find(each.sound), each.sound.size(), each.faulty);
        // The message must name the file, the entry and the reason together; the right reason
        // without its place isn't enough.
        EXPECT_THAT([&] { with(entry); },
                    ThrowsMessage<content_error>(
                        AllOf(HasSubstr("factions/us.toml"), HasSubstr("us_new"), HasSubstr(each.message))));
    }
}

TEST_F(edited_content, a_building_can_ask_its_build_bar_entry_to_log_its_placement_tests) {
    const auto content = with(building + "debug_mode = true\n");
    EXPECT_TRUE(content->find("us_new")->debug_mode);
    // Passes when debug_mode counts as read, since an unread field is what makes this call throw.
    EXPECT_NO_THROW(content->find("us_new")->data.reject_unread());
    EXPECT_FALSE(shipped().find("us_base_item")->debug_mode);
}

TEST_F(edited_content, a_field_that_nothing_reads_is_unknown) {
    // Loading accepts the stray field; it is reported once reject_unread is called on it.
    const auto content = with(tank + "stats_typo = 1\n");
    EXPECT_THAT([&] { content->find("us_new")->data["stats_typo"].reject_unread(); },
                ThrowsMessage<content_error>(HasSubstr("unknown field")));
}

} // namespace
} // namespace vx
