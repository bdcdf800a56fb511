// One card of a row as it stands now, as plain data. The rules make these and the battle screen draws them.
#pragma once

#include <functional>
#include <optional>

#include "core/cards/card_definition.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "protocol/commands.h"

namespace vx {

class card_holder;
class random_source;
class strct_obj_base;

struct card_face {
    card_definition card;
    // Empty for a card that is only there to be looked at.
    handle<card_holder> mybase;
    int nmcard = 0;
    int nm_aircraft = 0;
    std::vector<int> list_missile;

    // Greyed out. With a remaining time it counts down, and is usable at 0.
    bool choosed = false;
    float remain_time = 0;
    // In place of the price, such as "قفل است".
    std::optional<std::string> txt_cost;
    // What the timer shows when no countdown runs, such as "پیش نیاز دارد" or the count of buildings behind a
    // fast card.
    std::string txt_timer;
    // A stock, such as "12" or "∞", and the model of the weapon that it counts.
    std::string txt_count_missile, pic_missile_airplane;

    bool is_sell_card = false;
    bool is_fast_action = false;
    // The centre of the card's `distance_obj` test.
    vec3 pos_obj{};

    // An aircraft's card.
    bool is_patrol = false;
    // Set by the return button, and kept for the card's later commands.
    bool returntoairport = false;
    bool btn_patrol_attack = false, btn_return_from_attack = false;
    // An aircraft card whose first weapon is air-to-air: it orders a patrol unless switched, may aim at the
    // sea, aims in the air patrol's colour, and its switch shows no attack picture.
    bool air_load = false;

    // A card that only changes the view calls this when tapped, and sends nothing.
    std::function<void()> on_tap;
    // In a picker: a line of help, and the padlock of a model that is not unlocked.
    std::string txt_discription;
    bool is_lock = false;

    // With these it is no card, but a switch between views.
    struct choice {
        std::string name, text;
        bool chosen = false;
        std::function<void()> on_tap;
    };
    std::vector<choice> choices;

    void lock();
    int price() const;
    // The radius of the ring around the cursor; 0 for none.
    float size_action() const;
    // The command for this card used on a spot, and on an object there if any. It draws the new object's
    // id and the scattered points. `mybase` must not be empty.
    strct_card command(vec3 target_pos, const strct_obj_base* selected_obj = nullptr) const;
};

// The points of a salvo. They fill the square that reaches `spread` from the target towards +x and +z.
std::vector<vec3> create_random_point(random_source& random, int count, vec3 target, float spread);

} // namespace vx
