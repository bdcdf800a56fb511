/*
 * Turns a weapon number and the settings into what an aircraft can do: its stock, load and
 * figures. Nothing is cached, so a changed setting counts at the next call. hardpoint_count is the
 * shared measure: figures multiplies by it, full_load fills it, and is_load_of checks against it.
 */
#include "units/air/aircraft_load.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"

namespace vx {

const catalogue_entry& aircraft_weapon::item() const {
    // Unchecked, so a number from outside should pass is_load_of first.
    return *aircraft.weapons[number];
}

bool aircraft_weapon::unlimited() const {
    return item().unlimited;
}

bool aircraft_weapon::spends_no_stock() const {
    return myfunc_helper::find_missile_unlimited(settings, item().base_key);
}

int aircraft_weapon::stock() const {
    return settings.GetInt(item().stock_key, 0);
}

std::string aircraft_weapon::stock_text() const {
    return unlimited() ? "∞" : std::to_string(stock());
}

int hardpoint_count(const safeCalculator& settings, const catalogue_entry& aircraft) {
    // At least 1 even if the setting is 0, so a load always has the first hardpoint that decides
    // the figures.
    return std::max(1, settings.GetInt(aircraft.base_key + "_number_missile", aircraft.hardpoints));
}

std::vector<int> aircraft_weapon::full_load() const {
    return std::vector<int>(hardpoint_count(settings, aircraft), number);
}

aircraft_figures aircraft_weapon::figures() const {
    const std::string &own = aircraft.base_key, &weapon = item().base_key;
    const int count = hardpoint_count(settings, aircraft);
    const auto added = [&](std::string_view stat) {
        // Counts this weapon on every hardpoint, even if the load is mixed: 4 hardpoints at 5
        // health each add 20. An unset ability adds nothing.
        return float(count) *
               settings.GetFloat(myfunc_helper::find_ability(weapon, stat, aircraft.ability_key), 0);
    };
    return {settings.GetFloat(myfunc_helper::find_health(own), 0) + added("health"),
            settings.GetFloat(myfunc_helper::find_speed(own), 0) + added("speed"),
            myfunc_helper::add_ability_to_str_dmg_airplane(
                settings, myfunc_helper::getallstr_dmg_airplane(settings, own, count), weapon,
                aircraft.ability_key, count),
            settings.GetInt(myfunc_helper::find_canShootAntiRadar(weapon), 0) == 1};
}

bool is_load_of(const safeCalculator& settings, const catalogue_entry& aircraft,
                const std::vector<int>& load) {
    return int(load.size()) == hardpoint_count(settings, aircraft) &&
           std::ranges::all_of(load,
                               [&](int number) { return std::size_t(number) < aircraft.weapons.size(); });
}

} // namespace vx
