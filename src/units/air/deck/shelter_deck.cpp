/*
 * Keeps the places of a deck and carries out the cards played on them: building, launching,
 * calling home and taking in strays. A card is first judged by accepts, and carry_out relies on
 * that, looking up the place again without checking it and branching by kind. An aircraft stays in
 * its place's units through its sorties, while drones leave theirs when launched. A launch card
 * that comes before its aircraft is parked waits in early_launch until iam_landing plays it.
 * Cool-downs are kept as points in game time, compared when asked for.
 */
#include "units/air/deck/shelter_deck.h"

#include <algorithm>
#include <cmath>

#include "core/cards/card_holder.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/skin_mngr.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "units/air/air_craft.h"
#include "units/air/air_unit.h"
#include "units/air/deck/deck_views.h"
#include "units/air/dron_move.h"
#include "units/air/helicopter_controller.h"

namespace vx {

using kind = deck_place::kind;

// A swarm counts as present while one of its drones lives, and dead or missing units count as
// none, so the place is free again without being cleared.
strct_obj_base* strct_pos_airport::created_aircraft() const {
    for (const auto& unit : units)
        if (unit && unit->alive())
            return unit.get();
    return nullptr;
}

// Null for an empty place, and also for a drone, whose unit has no air_craft.
air_craft* strct_pos_airport::aircraft() const {
    const auto* unit = created_aircraft();
    return unit ? unit->get<air_craft>() : nullptr;
}

// An empty place gives -1, which matches no model number that accepts lets through.
int strct_pos_airport::nm_model() const {
    const auto* unit = created_aircraft();
    return unit ? int(std::ranges::find(plan.list_model, unit->item) - plan.list_model.begin()) : -1;
}

void plan_deck(blueprint& plan) {
    plan.add<shelter_deck>();
    plan.add<deck_views>();
}

shelter_deck::definition::definition(blueprint& plan)
    : deck_layout(plan.items, plan.item), create_card(card_template(plan, "produce")),
      launch_card(card_template(plan, "strike")) {
    for (const deck_place& place : places) {
        const std::string index = std::to_string(place.index);
        // The names use the index within the kind, so shelter 2 needs "shelter2" and "taxi2"
        // whatever its card number is.
        if (place.holds == kind::aircraft)
            for (const auto& name : {"shelter" + index, "taxi" + index, {"runway_start"}, {"take_off"}})
                plan.needs_anchor(name);
        else if (place.holds == kind::helicopter)
            plan.needs_anchor("helipad");
        else
            plan.needs_anchor(place.swarm ? "swarm" + std::to_string(place.swarm - 1) : "dron" + index);
    }
}

// The places keep the layout's order, and the presets in deck_views are matched to them by
// position.
shelter_deck::shelter_deck(const definition& layout) : layout(layout) {
    for (const deck_place& place : layout.places)
        places.push_back({place});
}

void shelter_deck::awake() {
    auto& dressed = get<skin_mngr>()->list_sub_item_skin;
    // Places of one kind share the same list of models, so the first of each kind is enough and no
    // model is entered twice.
    for (const kind holds : {kind::aircraft, kind::drone, kind::helicopter})
        if (const auto first = std::ranges::find(layout.places, holds, &deck_place::holds);
            first != layout.places.end())
            dressed.insert(dressed.end(), first->list_model.begin(), first->list_model.end());
}

// Searches by number because card numbers at sea have gaps and do not match positions in the list.
// Gives null for a number that no place has.
const strct_pos_airport* shelter_deck::place_of(int nm_card) const {
    const auto found =
        std::ranges::find_if(places, [&](auto& place) { return place.plan.nm_card == nm_card; });
    return found == places.end() ? nullptr : &*found;
}

float shelter_deck::remain_time(const strct_pos_airport& place) const {
    // Rounds up to whole seconds: 2.3 left shows as 3. The small amount taken off keeps a rounding
    // error from adding a second, so 3.00001 left shows as 3 and not 4.
    return float(std::max(0., std::ceil(place.ready_at - game_time() - 1e-4)));
}

void shelter_deck::settle_load(strct_card& card) const {
    const auto* place = place_of(card.nm_card);
    const auto* aircraft = place ? place->aircraft() : nullptr;
    // The load is checked against the model first, because the loop below uses its numbers to pick
    // weapons. A client leaves the card as it came, since its settings are not the sender's.
    if (client() || !aircraft || !is_load_of(settings(), *aircraft->entry().item, card.listnm_missile))
        return;
    for (int& number : card.listnm_missile)
        if (!aircraft_weapon{settings(), *aircraft->entry().item, number}.ready_to_fire())
            number = 0;
}

// An unknown card number is not reported as guarded; accepts turns it away by itself.
bool shelter_deck::guard_closed(const strct_card& card) const {
    const auto* place = place_of(card.nm_card);
    return place && game_time() < place->guarded_until;
}

bool shelter_deck::accepts(const strct_card& card) const {
    const auto* place = place_of(card.nm_card);
    if (!place || guard_closed(card))
        return false;
    const auto* aircraft = place->aircraft();
    // A call home is paid for whether or not the aircraft can come: only a patrol does.
    if (card.returntoairport)
        return aircraft != nullptr;

    // A launch at no target is paid for and does nothing, wherever its aircraft is and whatever model and
    // load it names. So is a second creation card sent before the first came back: it finds the unit that the
    // first made, and is a launch of it.
    const bool creates = !card.created_uid.empty() && !place->created_aircraft();
    // Here the card costs but has no effect, so it is enough that the place holds a unit to which
    // it could apply.
    if (!creates && !has_target(card))
        return place->created_aircraft() != nullptr;

    const deck_place& plan = place->plan;
    // The cast also rejects negative numbers, and the list is indexed right below.
    if (std::size_t(card.nm_aircraft) >= plan.list_model.size())
        return false;
    if (plan.holds == kind::aircraft &&
        !is_load_of(settings(), *plan.list_model[card.nm_aircraft], card.listnm_missile))
        return false;
    // The uid must be new in the match, or two objects would answer to the same one.
    if (creates)
        return !myplctrl().all_objs.find_obj_with_id(card.created_uid);
    // The card must name the model that stands there. An empty place with no uid to build under
    // ends here too, as its -1 equals no valid number. Drones have no air_craft and need no
    // further check.
    return place->nm_model() == card.nm_aircraft && (!aircraft || can_launch(*aircraft));
}

bool shelter_deck::calls_home(const strct_card& card) const {
    const auto* place = place_of(card.nm_card);
    return card.returntoairport && place && place->plan.holds == kind::aircraft;
}

bool shelter_deck::has_target(const strct_card& card) {
    // Compares squared lengths, so a position within 0.00001 of the origin counts as no target.
    return glm::dot(card.target_pos, card.target_pos) >= 1e-10f;
}

// The owner launches as soon as its own copy is parked. A peer's may still be on its way home, or even on
// patrol, if it never saw the target that the owner's took. A doubled card comes much earlier in the sortie.
bool shelter_deck::can_launch(const air_craft& aircraft) const {
    // In a live offline match there is no other copy to wait for, so the aircraft has to be
    // parked.
    const bool may_lag = client() && (!myplctrl().match.offline_mode || myplctrl().match.its_replay);
    return aircraft.parked() || (may_lag && aircraft.mymode >= mode_plane::patrol);
}

void shelter_deck::iam_landing(const air_craft& parked) {
    // The waiting card is taken out before it is played, so it cannot run twice. on_changed comes
    // last, so that the cards show the aircraft as already launched.
    for (auto& place : places)
        if (place.aircraft() == &parked && place.early_launch)
            action_send_airplane(place, *std::exchange(place.early_launch, std::nullopt));
    on_changed();
}

void shelter_deck::carry_out(const strct_card& card) {
    // place_of gives a const pointer; its offset finds the same place in the list that may be
    // changed. The card number must belong to a place.
    strct_pos_airport& place = places[place_of(card.nm_card) - places.data()];
    switch (place.plan.holds) {
    case kind::aircraft:
        return action_send_airplane(place, card);
    case kind::drone:
        return action_send_dron(place, card);
    case kind::helicopter:
        // The helicopter is not entered in the place's units, so the helipad counts as empty at
        // once and only the timer holds back the next one.
        create_helicopter(entry(), *place.plan.list_model[card.nm_aircraft], card.created_uid);
        return start_timer(place);
    }
}

void shelter_deck::action_send_airplane(strct_pos_airport& shelter, const strct_card& card) {
    if (card.returntoairport) {
        // accepts has made sure that there is an aircraft, but not that it can turn back; if it
        // cannot, nothing happens.
        if (shelter.aircraft()->can_be_recalled())
            shelter.aircraft()->recall();
        return;
    }
    if (auto* aircraft = shelter.aircraft()) {
        if (!has_target(card))
            return;
        if (!aircraft->parked()) {
            // A later card replaces one that is already waiting, so at most one launch follows the
            // landing.
            shelter.early_launch = card;
            if (aircraft->can_be_recalled())
                aircraft->recall();
            return;
        }
        // The load comes from the card, and must be aboard before the launch.
        aircraft->rearm(card.listnm_missile);
        aircraft->launch(card.target_pos, target_of(card, false), card.is_patrol);
        return give_away();
    }
    auto& built = *spawn_air_unit(entry(), *shelter.plan.list_model[card.nm_aircraft], card.created_uid,
                                  anchor("shelter", shelter.plan.index))
                       .get<air_craft>();
    built.rearm(card.listnm_missile);
    built.set_airplane_ability();
    assign(shelter, built);
}

void shelter_deck::action_send_dron(strct_pos_airport& pad, const strct_card& card) {
    if (!pad.created_aircraft())
        return create_drones(pad, card);
    if (!has_target(card))
        return;
    // Empties the place before launching, so the drones in flight no longer occupy it and new ones
    // can be built. Losses in a swarm are skipped.
    for (const auto& unit : std::exchange(pad.units, {}))
        if (unit && unit->alive())
            unit->get<dron_move>()->launch(card.target_pos, target_of(card, layout.drones_follow_any));
    // The cool-down runs from the launch; building the drones starts none.
    start_timer(pad);
    give_away();
}

// Null when the object is gone, or has no owner and `any_owner` is not set.
strct_obj_base* shelter_deck::target_of(const strct_card& card, bool any_owner) const {
    auto* target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    return target && (any_owner || !target->uid.owner.empty()) ? target : nullptr;
}

void shelter_deck::create_drones(strct_pos_airport& pad, const strct_card& card) {
    const deck_place& plan = pad.plan;
    pad.units.clear();
    // A swarm of 0 still makes one drone. With uid "a" a swarm of 3 gets "a", "a-1" and "a-2", so
    // copies that play the same card agree on the names.
    for (int i = 0; i < std::max(1, plan.swarm); ++i) {
        auto& drone = create_drone(entry(), *plan.list_model[card.nm_aircraft],
                                   i == 0 ? card.created_uid : card.created_uid + "-" + std::to_string(i),
                                   plan.swarm ? anchor("swarm", i) : anchor("dron", plan.index));
        drone.shown_when_parked = !layout.hides_drones;
        // Parked drones have to move along with a ship; receive undoes this when it sinks.
        if (layout.moves)
            drone.self().set_parent(&self());
        pad.units.emplace_back(drone.entry());
    }
}

void shelter_deck::start_timer(strct_pos_airport& place) {
    // With a period of 30 and a shortest guard of 2, the card is greyed for 30 seconds but refused
    // only for the first 15. With a period of 3 the guard is 2, since 1.5 is less.
    const float period = float(settings().GetInt(place.plan.key_period, 0));
    place.ready_at = game_time() + period;
    place.guarded_until = game_time() + std::max(layout.shortest_guard, period / 2);
}

bool shelter_deck::take_in(air_craft& homeless) {
    // The first free shelter that fits is taken, and with none free the aircraft is left as it
    // was.
    for (auto& place : places)
        if (place.plan.holds == kind::aircraft && !place.created_aircraft() &&
            (layout.takes_any_stray || place.plan.airplane_can_set(homeless.entry().item->number))) {
            assign(place, homeless);
            get<card_holder>()->chk_card();
            return true;
        }
    return false;
}

void shelter_deck::assign(strct_pos_airport& shelter, air_craft& aircraft) {
    // A card still waiting for the shelter's former aircraft must not launch the new one when it
    // lands.
    shelter.early_launch.reset();
    shelter.units = {aircraft.entry()};
    aircraft.set_home(*this, taxi_route(entry().view->model(), shelter.plan.index, !layout.moves));
}

// By the object's pose and not the model's, which rolls with the sea only where it is drawn.
pose shelter_deck::anchor(const std::string& series, int index) const {
    // The anchor's rest pose is relative to the model, so it is multiplied onto the deck's pose to
    // give a place in the world.
    return self().world_pose() * entry().view->model().find_anchor(series + std::to_string(index))->rest;
}

void shelter_deck::give_away() {
    // Only a carrier is revealed to the enemy by its launches.
    if (layout.moves)
        myhide().show_enemy();
}

// What rides on a sinking carrier meets its own end: one that is coming in to land flies on.
void shelter_deck::receive(const msg::dead&) {
    // Goes through all the units and not created_aircraft, which would give just one drone of a
    // swarm.
    for (const auto& place : places)
        for (const auto& unit : place.units)
            if (unit)
                unit->self().set_parent(nullptr);
}

} // namespace vx
