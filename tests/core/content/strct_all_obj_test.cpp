/*
 * Checks the settings record built from a catalogue: which keys it holds, how it is written to
 * JSON and read back, and which input it refuses. Each test gets its own record, so values set in
 * one don't reach another.
 */
#include "core/content/strct_all_obj.h"

#include <gmock/gmock.h>

#include "core/content/catalogue.h"

namespace vx {
namespace {

using testing::Ge;

struct settings_record : testing::Test {
    // Declared before the record, which is built from it; members are initialised in this order.
    const catalogue content;
    strct_all_obj record{content};
};

// Settings files in use name these keys.
TEST_F(settings_record, keeps_its_fields_and_their_irregular_names) {
    // Counts the fields by which of the four value types they hold, leaving out optional ones.
    std::vector<int> of_type(4);
    for (const auto& field : record.fields())
        of_type[field.value.index()] += !field.optional;
    // A new entry adds keys; none may go.
    EXPECT_THAT(of_type, testing::ElementsAre(Ge(6183), Ge(910), Ge(980), Ge(12)));
    EXPECT_EQ(record.to_json().find("link_web"), std::string::npos);

    for (const auto* key :
         {"ghader_ability_ability_damage_building_ir_su35", "b52bomb_ability_speed_ru_t16",
          "sc1800b_is_unlimited", "ru_krasukha_radar_radar_range", "eu_horizone_luncher_range",
          "is_maz_dron_is_stealth", "eu_satelite_laser_timecard0"})
        EXPECT_TRUE(record.find(key)) << key;
    for (const auto* key : {"ghader_ability_damage_building_ir_su35", "b52bomb_is_unlimited",
                            "us_airplanenavy_attack_range", "ir_alborz_ajdar_range"})
        EXPECT_FALSE(record.find(key)) << key;
}

TEST_F(settings_record, comes_back_whole_from_json) {
    record.set("namecountry0", "a \"quoted\" نام");
    // Takes its value as text and converts it to the field's type, here to the float 900.5.
    record.set("sv_time_game", "900.5");
    record.set("ir_anti_air_khordad_detect_navy", "false");
    const auto text = record.to_json();
    EXPECT_THAT(text, testing::StartsWith(R"({"sv_last_game_version":7.4,)"));
    EXPECT_TRUE(strct_all_obj::from_json(content, text).fields() == record.fields());
    EXPECT_EQ(*record.find("sv_time_game"), setting_value(900.5f));
}

TEST_F(settings_record, refuses_what_is_not_of_its_type) {
    // JSON values aren't converted as set does: "9" in quotes is refused for a number. 1e60 is
    // valid JSON but lies beyond the largest float, about 3.4e38.
    for (const auto* text : {"", "[]", "<html>", R"({"sv_time_game": 9)", R"({"sv_time_game": "9"})",
                             R"({"sv_time_game": 1e60})", R"({"chat_lock": 0.5})",
                             R"({"chat_lock": 3000000000})", R"({"server_port": 1})"})
        EXPECT_THROW(strct_all_obj::from_json(content, text), settings_error) << text;
    EXPECT_THROW(record.set("sv_time_game", "soon"), settings_error);
    EXPECT_THROW(record.set("sv_time_gme", "900"), settings_error);
}

} // namespace
} // namespace vx
