/*
 * Turns settings and a catalogue entry into the rows of an ability sheet, each with bar shares and
 * a text. `chk_ability` picks the setting keys and maxima by the item's kind, and `sheet_writer`
 * looks them up and fills the rows. The two customize functions build on the same writer: the
 * airplane one compares the bare aircraft with its current load, and the drone one corrects a
 * single row. All figures end in `set_bar_ability`, which scales them against a maximum.
 */
#include "menu/armory/ability_sheet.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"
#include "units/air/aircraft_load.h"

namespace vx {
namespace {

using enum ability_row;
using helper = myfunc_helper;

// Pairs each damage row with the field that feeds it, so the loops below treat all kinds of damage
// alike. A damage row missing here would never be filled.
constexpr std::pair<ability_row, float strct_power_damage::*> damage_rows[] = {
    {radius_dmg, &strct_power_damage::radius_damage},
    {building_dmg, &strct_power_damage::damage_building},
    {airplane_dmg, &strct_power_damage::damage_airplane},
    {dron_dmg, &strct_power_damage::damage_dron},
    {heli_dmg, &strct_power_damage::damage_heli},
    {missile_dmg, &strct_power_damage::damage_missile},
    {navy_dmg, &strct_power_damage::damage_navy},
    {gunit_dmg, &strct_power_damage::damage_gunit},
};

// Keeps references to the settings and the item, so both must outlive it; here it lives only
// within one function call. Rows that nobody writes keep the sheet's defaults.
struct sheet_writer {
    const safeCalculator& settings;
    const catalogue_entry& item;
    ability_sheet sheet;

    float number(std::string_view key) const { return settings.GetFloat(key, 0); }

    // Some maxima exist only once a server has sent them; until then `stand_in` serves.
    void figure(ability_row row, std::string_view suffix, std::string_view maximum,
                std::string_view stand_in = {}) {
        sheet[row] = set_bar_ability(number(item.base_key + std::string(suffix)), 0,
                                     number(number(maximum) > 0 ? maximum : stand_in));
    }

    // Switched off, it leaves the row as it was instead of clearing it, which is enough on a fresh
    // sheet.
    void flag(ability_row row, bool on) {
        if (on)
            sheet[row] = {.bar = 1, .text = "دارد"};
    }
    void flag(ability_row row, const std::string& key) { flag(row, settings.GetInt(key, 0) == 1); }

    void damages(const strct_power_damage& dealt, std::string_view maxima) {
        // `maxima` is a key prefix, read through the same helper as a base damage, so each kind of
        // damage is scaled against its own maximum.
        const strct_power_damage most = helper::getallstr_dmg_base(settings, maxima);
        for (const auto& [row, field] : damage_rows)
            if (dealt.*field > 0)
                sheet[row] = set_bar_ability(dealt.*field, 0, most.*field);
    }

    // Adds up the modules, each with its own `_nm_shoot` count, which is 0 when the setting is
    // absent. An item without modules gives a sum of zeros, and `damages` then writes no row.
    strct_power_damage weapon_sum() const {
        strct_power_damage sum;
        for (const module_entry& weapon : item.modules)
            helper::addstr_dmg(sum, helper::getallstr_dmg_navy(settings, weapon.key,
                                                               settings.GetInt(weapon.key + "_nm_shoot", 0)));
        return sum;
    }

    strct_power_damage aircraft_damage() const {
        return helper::getallstr_dmg_airplane(settings, item.base_key,
                                              settings.GetInt(item.base_key + "_number_missile", 0));
    }

    // Takes the key of the weapon, not of the building that carries it. Without a positive
    // detection range the radar row keeps its default.
    void anti_air(const std::string& key_anti_air) {
        if (const float range = helper::find_all_detector(settings, key_anti_air).detect_range; range > 0)
            sheet[radar] = set_bar_ability(range, 0, number("all_antiair_max_radar_range"));
        damages(helper::getallstr_dmg_base(settings, key_anti_air), "all_antiair_max");
    }
};

} // namespace

// Compares `value` with `value + change`. The bar is the smaller of the two, and the increase or
// decrease is the larger one, measured from the same start and not as a difference. With 60, a
// change of 20 and a maximum of 100, the bar is 0.6 and the increase 0.8; with a change of -20,
// the bar is 0.4 and the decrease 0.6.
ability_bar set_bar_ability(float value, float change, float maximum) {
    // Without a positive maximum every share is 0, which avoids a division by zero. A figure above
    // the maximum fills the whole bar, while the text still gives the sum unclamped.
    const auto fill = [&](float figure) { return maximum > 0 ? std::clamp(figure / maximum, 0.f, 1.f) : 0; };
    const float now = value + change;
    return {.bar = fill(std::min(value, now)),
            .increase = now > value ? fill(now) : 0,
            .decrease = now < value ? fill(value) : 0,
            .text = fmt::format("{}", now)};
}

// The kinds name their maxima differently, so the keys are spelled out case by case and cannot be
// derived from one another. The change is 0 throughout, so these sheets show plain bars.
ability_sheet chk_ability(const safeCalculator& settings, const catalogue_entry& item) {
    sheet_writer write{settings, item};
    switch (item.kind) {
    case entry_kind::building:
        // A building names its health setting itself, so `figure`, which builds on the base key,
        // does not fit.
        write.sheet[health] =
            set_bar_ability(write.number(item.health_key), 0, write.number("all_building_max_health"));
        // Only the first anti-air entry is shown. A building without one gets just its health row.
        if (!item.anti_air.empty())
            write.anti_air(item.anti_air.front().key);
        break;
    case entry_kind::ship:
        write.figure(health, "_mxhealth", "all_navy_mx_health", "all_navy_mx_mxhealth");
        write.figure(speed, "_speed", "all_navy_speed", "all_navy_mx_speed");
        write.figure(radar, "_radar_range", "all_navy_max_radar_range", "all_navy_mx_radar_range");
        write.damages(write.weapon_sum(), "all_navy_mx");
        break;
    case entry_kind::ground:
        write.figure(health, "_mxhealth", "all_gunit_mx_mxhealth");
        write.figure(speed, "_speed", "all_gunit_mx_speed");
        write.figure(radar, "_radar_range", "all_gunit_mx_radar_range");
        write.flag(anti_stealth, helper::find_canShootAntiRadar(item.base_key));
        write.damages(write.weapon_sum(), "all_gunit_mx");
        break;
    case entry_kind::aircraft:
        write.figure(health, "_mxhealth", "all_airplane_mx_health");
        write.figure(speed, "_speed", "all_airplane_speed");
        write.flag(is_stealth, helper::find_is_stealth(item.base_key));
        write.damages(write.aircraft_damage(), "all_airplane_mx");
        break;
    case entry_kind::drone:
        write.figure(health, "_mxhealth", "all_dron_mx_health");
        write.figure(speed, "_speed", "all_dron_mx_speed");
        write.flag(is_stealth, helper::find_is_stealth(item.base_key));
        write.damages(helper::getallstr_dmg_dron(settings, item.base_key), "all_dron_mx");
        break;
    case entry_kind::helicopter:
        write.figure(health, "_mxhealth", "all_heli_mx_mxhealth", "all_heli_mx_health");
        write.figure(speed, "_speed", "all_heli_mx_speed");
        write.figure(radar, "_radar_range", "all_heli_mx_radar_range", "all_gunit_mx_radar_range");
        write.damages(write.weapon_sum(), "all_heli_mx");
        break;
    case entry_kind::missile:
        write.figure(health, "_mxhealth", "all_missile_mx_health", "all_missile_mx_mxhealth");
        write.figure(speed, "_speed", "all_missile_mx_speed");
        // For missiles the stealth row shows the answer of `find_is_hypersonic`.
        write.flag(is_stealth, helper::find_is_hypersonic(item.base_key));
        write.damages(helper::getallstr_dmg_base(settings, item.base_key), "all_missile_mx");
        break;
    // Has no figures of its own here, so the sheet goes back with its defaults.
    case entry_kind::air_weapon:
        break;
    }
    return write.sheet;
}

ability_sheet show_ability_customize_airplane(const aircraft_weapon& load) {
    sheet_writer write{load.settings, load.aircraft};
    const std::string& own = load.aircraft.base_key;
    const aircraft_figures armed = load.figures();
    // Turns two absolute figures into a value and a signed change. A bare speed of 100 that drops
    // to 90 under load, against a maximum of 200, gives a bar of 0.45 and a decrease of 0.5.
    const auto compare = [&](ability_row row, float bare, float now, float maximum) {
        write.sheet[row] = set_bar_ability(bare, now - bare, maximum);
    };

    // Stealth follows from the aircraft's own key, but the ability against stealth comes from what
    // it carries.
    write.flag(is_stealth, helper::find_is_stealth(own));
    write.flag(anti_stealth, armed.canShootAntiRadar);
    compare(health, write.number(helper::find_health(own)), armed.max_health,
            write.number("all_airplane_mx_health"));
    compare(speed, write.number(helper::find_speed(own)), armed.speed_move,
            write.number("all_airplane_speed"));

    // The bare damage is taken with `hardpoint_count` missiles, whereas `chk_ability` reads the
    // `_number_missile` setting, so the two sheets can differ for the same aircraft.
    const strct_power_damage bare =
        helper::getallstr_dmg_airplane(load.settings, own, hardpoint_count(load.settings, load.aircraft));
    const strct_power_damage most = helper::getallstr_dmg_base(load.settings, "all_airplane_mx");
    const strct_power_damage change = helper::CalculateDifference(bare, armed.str_power_dmg);
    // Writes every damage row, zeros included, unlike `damages`: a kind of damage that the load
    // removes must still show as a decrease.
    for (const auto& [row, field] : damage_rows)
        write.sheet[row] = set_bar_ability(bare.*field, change.*field, most.*field);
    return write.sheet;
}

ability_sheet show_ability_customize_dron(const safeCalculator& settings, const catalogue_entry& drone) {
    // Starts from the complete drone sheet, so only the rows written afterwards differ from
    // `chk_ability`.
    sheet_writer write{settings, drone, chk_ability(settings, drone)};
    write.figure(speed, "_speed", "all_dron_speed", "all_dron_mx_speed");
    return write.sheet;
}

} // namespace vx
