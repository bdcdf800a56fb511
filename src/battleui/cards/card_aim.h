// One drag of a card over the battlefield: the spot and the object under the finger, and whether the card
// may be used there. It needs no screen.
#pragma once

#include "core/cards/card_face.h"
#include "core/cards/card_reach.h"

namespace vx {

class pl_controller;

class card_aim {
public:
    static constexpr float cursor_height = card_cursor_height;

    struct range {
        vec3 center;
        float radius;
        bool passed;
    };

    // Both must outlive it.
    card_aim(pl_controller& player, const card_face& face) : player(player), face(face) {}

    // Follows the finger to where this ray points, and runs the checks.
    void trace(const ray& sight);

    // Empty until the finger has passed over land or sea.
    std::optional<vec3> target_pos;
    handle<strct_obj_base> selected_obj;
    bool can_use = false;
    // The last of the card's limits of distance, if it has any.
    std::optional<range> circle;

    vec3 cursor_position() const { return flat(*target_pos) + axis::up * cursor_height; }

private:
    void trace_cursor(const ray& sight);
    // False over a ship that the card must not pick.
    bool trace_select_object(const ray& sight);
    void ChkSendData();
    bool chk_all_distance_mode();
    bool chk_valid_pos() const;

    pl_controller& player;
    const card_face& face;
    bool select_sea = false, select_ground = false;
};

} // namespace vx
