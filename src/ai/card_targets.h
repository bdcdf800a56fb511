// Where a computer player uses a card. The card's targeting flags say what it is for, so a new card needs
// nothing here.
#pragma once

#include <optional>

#include "core/cards/card_face.h"

namespace vx {

class ai_seat;
class known_enemies;

enum class card_purpose { none, fit_out, produce, boost, reveal, mend, sabotage, strike };
card_purpose purpose_of(const card_definition& card);

class card_targets {
public:
    struct aim {
        vec3 point{};
        strct_obj_base* object = nullptr;
    };

    card_targets(ai_seat& seat, const known_enemies& enemies) : seat(seat), enemies(enemies) {}

    // Nothing when the card is of no use now.
    std::optional<aim> aim_for(const card_face& face) const;

private:
    bool fits(const card_face& face, const strct_obj_base& target) const;
    bool passes_checks(const card_face& face, vec3 point, const strct_obj_base* target) const;
    bool in_reach(const card_face& face, vec3 point) const;
    std::optional<aim> blind_aim(const card_face& face) const;
    std::optional<aim> strike_aim(const card_face& face) const;
    std::optional<aim> any_of(const std::vector<strct_obj_base*>& targets) const;

    ai_seat& seat;
    const known_enemies& enemies;
};

} // namespace vx
