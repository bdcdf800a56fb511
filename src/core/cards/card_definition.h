// What a command card looks like and where it may be used. Entries list theirs under `cards`, each
// `like` a template of data/cards.toml; the fields there have the names of the members here.
#pragma once

#include <string>
#include <vector>

namespace vx {

class blueprint;
class data_node;

struct card_definition {
    card_definition() = default;
    // `fields` may name a template with `like`.
    card_definition(const data_node& fields, const data_node& templates);

    std::string name;
    // A model's id, or else an icon's name.
    std::string picture, icon;
    std::string key_cost;

    // A tap sends it; it cannot be dragged.
    bool is_btn = false;
    // The command carries a fresh id for the object that it makes.
    bool must_create_uniq_id = false;
    bool must_only_in_oil_mode = false;

    // Picking the object under the finger.
    bool is_selector = false, is_selector_building = false, is_cant_select_base = false;
    bool must_select_enemy = false, must_select_navy = false, cant_select_navy = false,
         cant_select_owner_navy = false;
    bool cant_select_enemy = false;
    bool must_not_repairing = false, is_find_production = false, is_find_anti_air = false;

    // The spot. Each distance test has its own switch.
    bool can_select_sea = false, cant_select_ground = false, must_valid_pos = false;
    bool is_distance_flag = false, is_distance_mybase = false, is_distance_obj = false,
         is_faraway_flag = false;
    float distance_flag = 0, distance_mybase = 0, distance_obj = 0, distance_far_away = 0;

    // The ring around the cursor: a radius, or the settings key of one.
    float size_action = 0;
    std::string key_size_action;

    // Points scattered around the target, drawn once by the sender so that every copy shares them.
    bool must_select_random_point = false;
    int nm_random_point = 0;
    float circle_random_point = 0;
    std::string key_circle_random_point;

    // For computer players, where the flags above do not tell what the card is for. `fit_out` is one of the
    // choices that a new building needs before it works.
    enum class advice { by_flags, never, reveal, fit_out };
    advice computer = advice::by_flags;
};

// The entry's `cards`, in order.
std::vector<card_definition> read_cards(const blueprint& plan);
// One template of data/cards.toml as it stands.
card_definition card_template(const blueprint& plan, std::string_view name);

} // namespace vx
