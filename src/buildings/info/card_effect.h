// What an ability card does. A card names its `effect` in the data, beside the fields that the effect reads;
// docs/abilities.md lists them. An effect runs on every copy of the match.
#pragma once

#include <functional>
#include <string>

#include "engine/data/data_node.h"
#include "engine/math.h"

namespace vx {

class blueprint;
class pl_controller;
class strct_obj_base;
struct strct_card;
struct uniq_id;

// One use of a card.
struct card_use {
    pl_controller& player;
    // The building whose card it is, and its identity.
    strct_obj_base& site;
    const uniq_id& by;
    const strct_card& card;
    // Null when the card names no object, or that has gone. Otherwise it fits the card's targeting flags.
    strct_obj_base* target;
};

struct card_effect {
    std::function<void(const card_use&)> apply;
    // When set, it may refuse the card before payment.
    std::function<bool(const card_use&)> accepts;
};

card_effect read_effect(const data_node& card, blueprint& plan);

// An effect's length: the card's `time`, or the setting that its `key_time` names.
class effect_time {
public:
    effect_time(const data_node& card, const blueprint& plan);
    seconds operator()(const card_use& use) const;

private:
    std::string key;
    float fixed = 0;
};

// A card's pop-up stands 5 above what it touched, and lasts 7 s. Where the card ties it to what the player
// sees, an object hidden on this copy gets none.
constexpr seconds popup_time = 7s;
void show_popup(strct_obj_base& on, std::string_view effect, bool only_where_seen = true,
                color tint = rgb(0xffffff));

} // namespace vx
