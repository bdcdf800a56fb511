/*
 * Works out what a card costs, how wide its ring is and which command it sends. Costs and sizes
 * are looked up in the settings of the holder behind the card at each call, so they are not stored
 * in the face. The command copies the face's state and the holder's identity, then adds the
 * target, a new id and scattered points where the card asks for them.
 */
#include "core/cards/card_face.h"

#include "core/cards/card_holder.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/world.h"

namespace vx {

void card_face::lock() {
    choosed = true;
    // With no time left to count down, the card does not become usable by itself.
    remain_time = 0;
    txt_cost = "قفل است";
}

// The fraction is cut off, not rounded: a setting of 149.9 costs 149.
int card_face::price() const {
    return mybase ? int(mybase->settings().GetFloat(card.key_cost, 0)) : 0;
}

float card_face::size_action() const {
    return mybase ? mybase->settings().GetFloat(card.key_size_action, card.size_action) : 0;
}

// Call it once for each use: a second call can draw another id and other points, and so makes a
// different command.
strct_card card_face::command(vec3 target_pos, const strct_obj_base* selected_obj) const {
    const uniq_id& base = mybase->myuid();
    strct_card made{.owner = base.owner,
                    .team_tag = base.teamtag,
                    .uid_base = base.id,
                    .nm_card = nmcard,
                    .nm_aircraft = nm_aircraft,
                    .cost = price(),
                    .sell = is_sell_card,
                    .target_pos = target_pos,
                    .listnm_missile = list_missile,
                    .is_patrol = is_patrol,
                    .returntoairport = returntoairport};
    if (selected_obj) {
        made.target_owner = selected_obj->uid.owner;
        made.uid_target = selected_obj->uid.id;
    }
    if (card.must_create_uniq_id)
        made.created_uid = mybase->myplctrl().crt_uniq_id(base.owner);
    if (card.must_select_random_point) {
        const float spread =
            mybase->settings().GetFloat(card.key_circle_random_point, card.circle_random_point);
        made.listpoint =
            create_random_point(mybase->world().random, card.nm_random_point, target_pos, spread);
    }
    return made;
}

// With a target at x 10, z 10 and a spread of 4, both coordinates fall between 10 and 14, and the
// height stays the target's.
std::vector<vec3> create_random_point(random_source& random, int count, vec3 target, float spread) {
    std::vector<vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back(target + vec3{random.range(0.f, spread), 0, random.range(0.f, spread)});
    return points;
}

} // namespace vx
