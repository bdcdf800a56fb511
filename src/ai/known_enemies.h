// What a computer player has found of the enemy. As for a human, what has been seen once stays known; all
// else that it knows is where the flags stand.
#pragma once

#include <functional>

#include "core/objects/strct_obj_base.h"

namespace vx {

class ai_seat;

class known_enemies {
public:
    using filter = std::function<bool(const strct_obj_base&)>;

    explicit known_enemies(ai_seat& seat) : seat(seat) {}

    // False for one of its own team, one that is known already, and what flies by too fast to be a target.
    bool add(strct_obj_base& enemy);
    bool knows(const strct_obj_base& enemy) const;
    // Forgets the dead, and gives what lies in the areas that its team has revealed.
    std::vector<strct_obj_base*> survey();

    // These leave out what is under a protection.
    std::vector<strct_obj_base*> all(const filter& wanted) const;
    std::vector<strct_obj_base*> buildings() const;
    strct_obj_base* nearest(vec3 to, float within, const filter& wanted) const;

    // Somewhere in an enemy's building ground, to look for what it has not found.
    vec3 guess_at_base() const;

private:
    ai_seat& seat;
    std::vector<handle<strct_obj_base>> found;
};

} // namespace vx
