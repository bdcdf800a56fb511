/*
 * Holds what a computer player knows about itself and is its one way to spend money on cards. The
 * constructor fixes its identity, its flag and those of its enemies; `take_stock` then sorts its
 * living objects into three lists. These hold raw pointers that the later steps read, so it has to
 * run before them. Card orders pass through `use`, which checks, pays and delivers in that order.
 */
#include "ai/ai_seat.h"

#include "buildings/card_building.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "units/unit_core.h"

namespace vx {
namespace {

bool would_take(const card_holder& holder, const strct_card& card) {
    // The holder's real type decides which check runs. One that is neither a building nor a unit
    // counts as willing.
    if (const auto* building = dynamic_cast<const card_building*>(&holder))
        return building->would_take(card);
    const auto* unit = dynamic_cast<const unit_core*>(&holder);
    return !unit || unit->would_take(card);
}

} // namespace

// Members are set in the order of their declaration, so `netid` is ready when `flag` is looked up
// with it.
ai_seat::ai_seat(pl_controller& player, int nm_index, wallet& purse, int difficulty)
    : player(player), netid(player.match.room.players[nm_index].netid), nm_index(nm_index),
      team(team_index(player.match.room.players[nm_index].teamtag)),
      faction(*player.items.faction(player.match.room.players[nm_index].nm_country)),
      pace(pace_of(difficulty)), flag(player.flag_of(netid)), purse(purse), random(player.world().random),
      began(player.game_time()) {
    for (const auto& other : player.match.room.players)
        if (!other.netid.empty() && team_index(other.teamtag) != team)
            enemy_flags.push_back(player.flag_of(other.netid));
    // `nearest_enemy_flag` takes a minimum, which needs at least one entry. Without enemies the
    // own flag mirrored through the origin stands in: (40, 0, -30) gives (-40, 0, 30).
    if (enemy_flags.empty())
        enemy_flags.push_back(-flag);
}

seconds ai_seat::now() const {
    return seconds(player.game_time() - began);
}

int ai_seat::cost_of(const catalogue_entry& item) const {
    return int(player.settings.GetFloat(item.cost_key, 0));
}

vec3 ai_seat::nearest_enemy_flag() const {
    return std::ranges::min(enemy_flags, {}, [&](vec3 each) { return flat_distance(each, flag); });
}

void ai_seat::take_stock() {
    buildings.clear();
    land_forces.clear();
    ships.clear();
    for (auto* each : player.all_objs.all()) {
        // Objects without a catalogue entry are left out, so users of the lists may follow `item`
        // unchecked.
        if (!each->item || each->uid.owner != netid || !each->alive())
            continue;
        if (each->is(unit_type::building))
            buildings.push_back(each);
        else if (each->is(unit_type::navy))
            ships.push_back(each);
        else if (each->is(unit_type::ground_unit) || each->is(unit_type::heli))
            land_forces.push_back(each);
    }
}

std::vector<card_holder*> ai_seat::card_holders() const {
    std::vector<card_holder*> holders;
    for (const auto* each : buildings)
        if (auto* building = each->get<card_building>();
            building && each->built() && !building->disable_period)
            holders.push_back(building);
    for (const auto* each : ships)
        if (each->item->is_like("carrier"))
            holders.push_back(each->get<card_holder>());
    return holders;
}

bool ai_seat::use(const card_face& face, vec3 point, const strct_obj_base* target) {
    if (face.choosed || !face.mybase || !purse.chk_have_money_safe(face.price()))
        return false;
    const strct_card card = face.command(point, target);
    // Asked before the money goes, because nothing here pays it back after a refusal.
    if (!would_take(*face.mybase, card))
        return false;
    purse.reduce_money_safe(card.cost);
    face.mybase->recivedata(card);
    return true;
}

void ai_seat::order_move(strct_obj_base& unit, vec3 to) {
    // The first card of the row serves as the move order, so the unit needs a holder with a
    // non-empty row. A refusal goes unreported.
    use(unit.get<card_holder>()->card_row().front(), to);
}

bool ai_seat::order_attack(strct_obj_base& unit, const strct_obj_base& target) {
    auto row = unit.get<card_holder>()->card_row();
    std::erase_if(row, [](const card_face& face) { return !face.card.must_select_enemy || face.choosed; });
    // The empty check has to come first, since a pick needs something to choose from.
    return !row.empty() && use(random.pick(row), target.position(), &target);
}

} // namespace vx
