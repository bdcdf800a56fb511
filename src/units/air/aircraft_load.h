// What an aircraft carries: a weapon number for each hardpoint, which indexes its model's `weapons`. The
// first hardpoint decides the aircraft's figures and the kind of sortie. Stocks are the local player's.
#pragma once

#include <string>
#include <vector>

#include "core/damage_records.h"

namespace vx {

class safeCalculator;
struct catalogue_entry;

struct aircraft_figures {
    float max_health, speed_move;
    strct_power_damage str_power_dmg;
    bool canShootAntiRadar;
};

// One of the weapons that an aircraft model can carry. `number` must be one of them.
struct aircraft_weapon {
    const safeCalculator& settings;
    const catalogue_entry& aircraft;
    int number;

    const catalogue_entry& item() const;
    // The record's flag, as the cards and pickers show it.
    bool unlimited() const;
    // Whether firing it takes nothing from the stock: its "_is_unlimited" setting.
    bool spends_no_stock() const;
    int stock() const;
    bool at_hand() const { return unlimited() || stock() > 0; }
    // As a sortie finds it: unlimited by the setting, or at least one in stock.
    bool ready_to_fire() const { return spends_no_stock() || stock() >= 1; }
    // "12" or "∞", by the record's flag.
    std::string stock_text() const;

    // This weapon on every hardpoint.
    std::vector<int> full_load() const;
    aircraft_figures figures() const;
};

// How many weapons it takes on a sortie: its "_number_missile" setting, which the server may change, and its
// model's hardpoints when that is unset.
int hardpoint_count(const safeCalculator& settings, const catalogue_entry& aircraft);

// Whether it fills every hardpoint with a weapon that the aircraft can carry.
bool is_load_of(const safeCalculator& settings, const catalogue_entry& aircraft,
                const std::vector<int>& load);

} // namespace vx
