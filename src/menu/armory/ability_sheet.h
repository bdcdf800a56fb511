// An item's strength as bars: its figures from the settings store, over maxima that are settings too.
#pragma once

#include <array>
#include <string>

namespace vx {

class safeCalculator;
struct aircraft_weapon;
struct catalogue_entry;

enum class ability_row {
    health,
    radar,
    radius_dmg,
    speed,
    is_stealth,
    anti_stealth,
    building_dmg,
    airplane_dmg,
    dron_dmg,
    heli_dmg,
    missile_dmg,
    navy_dmg,
    gunit_dmg,
    count
};

// The three fills run from 0 to 1. A gain or a loss shows as the part that reaches past `bar`.
struct ability_bar {
    float bar = 0, increase = 0, decrease = 0;
    std::string text = "-";

    bool operator==(const ability_bar&) const = default;
};

// Without a maximum the bars stay empty.
ability_bar set_bar_ability(float value, float change, float maximum);

struct ability_sheet {
    std::array<ability_bar, std::size_t(ability_row::count)> rows;

    ability_bar& operator[](ability_row row) { return rows[std::size_t(row)]; }
    const ability_bar& operator[](ability_row row) const { return rows[std::size_t(row)]; }
};

ability_sheet chk_ability(const safeCalculator& settings, const catalogue_entry& item);
// An aircraft, and what this weapon on every hardpoint changes.
ability_sheet show_ability_customize_airplane(const aircraft_weapon& load);
ability_sheet show_ability_customize_dron(const safeCalculator& settings, const catalogue_entry& drone);

} // namespace vx
