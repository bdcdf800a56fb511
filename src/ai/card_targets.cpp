/*
 * Works out from a card's flags what a computer player can use it for, and then picks where to use
 * it. Strikes and sabotage draw on the enemies found so far, mending on the seat's own buildings,
 * and a candidate must pass the card panel's checks before it counts. The answer has three forms:
 * nothing, which tells the caller to leave the card alone; a bare point with a null object; or an
 * object together with its position.
 */
#include "ai/card_targets.h"

#include "ai/ai_seat.h"
#include "ai/known_enemies.h"
#include "core/cards/card_checks.h"
#include "core/cards/card_holder.h"
#include "core/cards/card_reach.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "engine/random.h"

namespace vx {
namespace {

constexpr float blind_aim_height = 0.4f;
// Below this share of its health a building is worth a repair.
constexpr float badly_damaged = 0.7f;

} // namespace

// The card's own advice wins over its flags, and the flags are tested in order, so the first match
// decides. A card with both must_select_enemy and must_valid_pos is sabotage, because the position
// flag is not looked at until the last line.
card_purpose purpose_of(const card_definition& card) {
    switch (card.computer) {
    case card_definition::advice::never:
        return card_purpose::none;
    case card_definition::advice::fit_out:
        return card_purpose::fit_out;
    case card_definition::advice::reveal:
        return card_purpose::reveal;
    case card_definition::advice::by_flags:
        break;
    }
    if (card.is_btn)
        return card.must_create_uniq_id ? card_purpose::produce : card_purpose::boost;
    if (card.must_select_enemy)
        return card_purpose::sabotage;
    if (card.is_selector_building)
        return card_purpose::mend;
    // Reached when no earlier flag matched. A card that needs a valid position, or that cannot go
    // on the ground, is left unused unless its advice gives it a purpose.
    return card.must_valid_pos || card.cant_select_ground ? card_purpose::none : card_purpose::strike;
}

std::optional<card_targets::aim> card_targets::aim_for(const card_face& face) const {
    switch (purpose_of(face.card)) {
    case card_purpose::none:
        return std::nullopt;
    case card_purpose::reveal:
        return blind_aim(face);
    case card_purpose::strike:
        return strike_aim(face);
    case card_purpose::sabotage:
        return any_of(enemies.all([&](const strct_obj_base& each) { return fits(face, each); }));
    case card_purpose::mend: {
        auto damaged = seat.buildings;
        std::erase_if(damaged, [&](const strct_obj_base* each) {
            const health& state = *each->myhealth;
            // With a maximum of 1000, a building at 750 is dropped and one at 650 stays. One under
            // repair is dropped too, so that no second card goes to it.
            return state.current_health > state.max_health * badly_damaged || state.repairing() ||
                   !fits(face, *each);
        });
        return any_of(damaged);
    }
    // Fitting out, producing and boosting need no target. They get an engaged but blank aim, which
    // differs from the nullopt that means no use.
    default:
        return aim{};
    }
}

bool card_targets::fits(const card_face& face, const strct_obj_base& target) const {
    return target.is(unit_type::building) && passes_checks(face, target.position(), &target);
}

// The chain of the card panel, as this player's own copy sees the spot.
bool card_targets::passes_checks(const card_face& face, vec3 point, const strct_obj_base* target) const {
    const player_model* me = seat.player.match.find_player(seat.netid);
    const std::string_view team = me ? std::string_view(me->teamtag) : std::string_view();
    // The object tests are skipped for a blind aim, which passes a null target and is judged by
    // its point alone.
    if (target && (!kind_can_be_picked(*target) || pick_of(face.card, *target, team) != card_pick::take))
        return false;
    const surface_seen surface = surface_under(seat.player.world(), point);
    // The two callables hold references to this call's arguments, so the spot must not outlive the
    // call.
    const card_spot spot{
        .on_ground = surface.ground,
        .on_sea = surface.sea,
        .picked = target,
        .team = team,
        .reaches = [&] { return in_reach(face, point); },
        .is_free =
            [&] {
                return !build_rules(seat.player, seat.netid)
                            .spot_taken(free_spot_cursor(face, flat(point) + axis::up * card_cursor_height));
            },
    };
    return failed_check(face.card, spot) == card_check::none;
}

// Needs a face whose mybase is set; strike_from drops the others before it asks for an aim. Every
// test must pass, so a card without reach tests reaches everywhere.
bool card_targets::in_reach(const card_face& face, vec3 point) const {
    const vec3 base = face.mybase->position();
    return std::ranges::all_of(reach_tests(face.card, seat.flag, &base, face.pos_obj),
                               [&](const reach_test& test) { return passes(test, point); });
}

// Makes a single guess per call. If the checks refuse that point the card is passed over, and a
// later call draws a new one.
std::optional<card_targets::aim> card_targets::blind_aim(const card_face& face) const {
    const vec3 point = enemies.guess_at_base() + axis::up * blind_aim_height;
    return passes_checks(face, point, nullptr) ? std::optional(aim{point}) : std::nullopt;
}

std::optional<card_targets::aim> card_targets::strike_aim(const card_face& face) const {
    const auto targets = enemies.all([&](const strct_obj_base& each) { return fits(face, each); });
    // Besides choosing the fallback, this guards the minimum below, which must not be taken of an
    // empty range.
    if (targets.empty())
        return blind_aim(face);
    if (!seat.pace.concentrates)
        return any_of(targets);
    // Anti-air sites are the frailest buildings, so this also clears the sky first.
    auto* weakest = std::ranges::min(
        targets, {}, [](const strct_obj_base* each) { return each->myhealth->current_health; });
    return aim{weakest->position(), weakest};
}

std::optional<card_targets::aim> card_targets::any_of(const std::vector<strct_obj_base*>& targets) const {
    if (targets.empty())
        return std::nullopt;
    auto* target = seat.random.pick(targets);
    return aim{target->position(), target};
}

} // namespace vx
