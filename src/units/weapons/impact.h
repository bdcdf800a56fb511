// What happens where a shot lands or a card strikes. Every copy of the match applies these by itself.
// `by` gives the owner and the team. The owner's allies are spared; its own objects take no damage either,
// but a pulse does disable them.
#pragma once

#include "core/damage_records.h"
#include "core/objects/uniq_id.h"

namespace vx {

class pl_controller;

// Hits everything within the record's radius once, a fifth harder while the owner rages.
void area_damage(pl_controller& player, const uniq_id& by, vec3 at, strct_power_damage damage);
// The look and sound of a blast of this radius: on the ground, on the water or in the air.
void show_explosion(pl_controller& player, vec3 at, float radius);
// Both of these.
void explode(pl_controller& player, const uniq_id& by, vec3 at, const strct_power_damage& damage);

// Disables the buildings within the radius.
void disabler_pulse(pl_controller& player, const uniq_id& by, vec3 at, float radius, seconds time);

// Gas or fire that hurts once a second. The damage set under `base_key` holds its lifetime as the reload
// time.
void chimical_damager(pl_controller& player, const uniq_id& by, vec3 at, const std::string& base_key,
                      bool burns = false);

// Uncovers the enemies within the radius for the owner's team, afresh every 5 s until its time is up.
// `marked` plays its pulse on every copy; a watcher that renews its reveal all the time does without it.
void shower_obj(pl_controller& player, const uniq_id& by, vec3 at, float radius, seconds dead_time,
                bool marked = true);
// With the settings `base_key` + "_shower_radius" and "_shower_dead_time".
void shower_obj(pl_controller& player, const uniq_id& by, vec3 at, const std::string& base_key);

// A decoy flare, which flies to its point and goes out. A look alone.
void flare_move(pl_controller& player, vec3 from, vec3 target_point);

} // namespace vx
