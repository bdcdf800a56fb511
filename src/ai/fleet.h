// A computer player's ships. The tanker carries oil, warships take the rigs, fight for them and shell the
// coast, and a carrier stays at home.
#pragma once

#include <optional>

#include "core/objects/strct_obj_base.h"

namespace vx {

class ai_seat;
class known_enemies;

class fleet {
public:
    fleet(ai_seat& seat, const known_enemies& enemies) : seat(seat), enemies(enemies) {}

    void work();

private:
    void run_tanker(strct_obj_base& tanker);
    void assult_navy(strct_obj_base& ship);
    strct_obj_base* target_for(const strct_obj_base& ship) const;
    std::optional<vec3> rig_to_take(vec3 from) const;
    // Whether its warships keep to the waters near its flag.
    bool at_home() const;
    // Unless it is under way already.
    void sail(strct_obj_base& ship, vec3 to, float scatter);

    ai_seat& seat;
    const known_enemies& enemies;
};

} // namespace vx
