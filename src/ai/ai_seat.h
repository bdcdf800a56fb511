// A computer player's place in the match, which all its parts share: who it is, its purse, what it owns, and
// its way of using a card.
#pragma once

#include "ai/pace.h"
#include "core/cards/card_face.h"
#include "core/objects/strct_obj_base.h"

namespace vx {

class card_holder;
class wallet;
struct faction_entry;

class ai_seat {
public:
    ai_seat(pl_controller& player, int nm_index, wallet& purse, int difficulty);

    pl_controller& player;
    const std::string netid;
    const int nm_index, team;
    const faction_entry& faction;
    const vx::pace& pace;
    const vec3 flag;
    wallet& purse;
    random_source& random;
    std::vector<vec3> enemy_flags;

    // Since it sat down.
    seconds now() const;
    int cost_of(const catalogue_entry& item) const;
    vec3 nearest_enemy_flag() const;

    // Reads the registry. The lists below hold until the end of the step.
    void take_stock();
    // Living, and in creation order. Buildings may be unfinished.
    std::vector<strct_obj_base*> buildings, land_forces, ships;
    // Its buildings and ships that can take a card now.
    std::vector<card_holder*> card_holders() const;

    // Pays for the card and hands it to its object. False, and nothing paid, when it is greyed, too dear or
    // would be refused.
    bool use(const card_face& face, vec3 point = {}, const strct_obj_base* target = nullptr);
    void order_move(strct_obj_base& unit, vec3 to);
    // False for a unit that has no such order ready.
    bool order_attack(strct_obj_base& unit, const strct_obj_base& target);

private:
    double began;
};

} // namespace vx
