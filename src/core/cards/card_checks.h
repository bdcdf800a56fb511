// A card's checks: the chain that the owner's card panel runs under the finger, that a computer player runs
// before it aims, and that every copy runs again on the command that it hears. Each asks here, and only says
// how it sees the spot and the object picked.
#pragma once

#include <functional>
#include <string_view>

#include "core/cards/card_face.h"
#include "engine/math.h"

namespace vx {

class strct_obj_base;
class world;

// The steps of the chain, in the order in which they run; `none` when every step passes.
enum class card_check {
    none,
    ground,
    distances,
    building,
    income,
    anti_air,
    free_spot,
    repairable,
    enemy,
    sea
};

// Where, and at what, a card is used, as one copy sees it.
struct card_spot {
    // The surface under the spot: land (whose colliders carry "blocker"), or the sea's top ("waterobj").
    bool on_ground = false, on_sea = false;
    // The object picked there, when this copy holds it.
    const strct_obj_base* picked = nullptr;
    // An object was picked that this copy no longer holds: it may still stand on its owner's copy, which
    // judged it as it stood there.
    bool picked_elsewhere = false;
    // The team of the player who uses the card.
    std::string_view team;
    // Asked only for a card that has the test: its distance tests, and whether nothing stands at the spot.
    std::function<bool()> reaches, is_free;
    // Whether the picked object may be sent a repair; by default, as this copy sees it now.
    std::function<bool(const strct_obj_base&)> repairable;
};

// The first step of the chain that fails.
card_check failed_check(const card_definition& card, const card_spot& spot);
// Whether any step is switched on for the card; a card without one is judged by its pick alone.
bool has_checks(const card_definition& card);

// What a card that picks objects makes of one under the finger: it takes it, keeps what it had picked, or
// takes nothing and may not be used there.
enum class card_pick { take, keep, refuse };
card_pick pick_of(const card_definition& card, const strct_obj_base& found, std::string_view team);

// Whether an object of its kind can ever be picked: aircraft, drones and missiles cannot.
bool kind_can_be_picked(const strct_obj_base& found);

// What the free-spot test looks for things in: a box round the cursor, as wide as the card's ring.
box free_spot_cursor(const card_face& face, vec3 cursor);

// Whether it is damaged and no repair runs on it.
bool needs_repair(const strct_obj_base& picked);

// The surface under a point, as a ray straight down finds it. With a `margin`, a surface is found only where
// it lies under every point that far round too, so that a spot at a coast's very edge counts as neither.
struct surface_seen {
    bool ground = false, sea = false;
};
surface_seen surface_under(world& in, vec3 point, float margin = 0);

} // namespace vx
