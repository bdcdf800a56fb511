// The messages that match objects send to one another.
#pragma once

#include "engine/math.h"

namespace vx {

class strct_obj_base;
struct strct_obj;

namespace msg {

// The object has been destroyed or sold: end your activities.
struct dead {};

// An aircraft, drone or missile has no health left. Its own behaviour takes it down and removes it.
struct shot_down {};

// Another copy of the match reports this aircraft as shot down.
struct dead_action {};

struct disable_for_time {
    seconds time;
};

// Where the owner's copy has this unit.
struct recive_data_imp_from_sv {
    const strct_obj& sample;
};
struct recive_data_tanker_from_sv {
    const strct_obj& sample;
};

// To a computer player.
struct add_enemy_founded {
    strct_obj_base& enemy;
};
struct stop_ai {};

} // namespace msg
} // namespace vx
