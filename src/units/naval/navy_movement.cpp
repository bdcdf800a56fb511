/*
 * Runs a ship on top of the unit core and shares its cards out between sailing, attacking, the
 * tanker's cycle and the carrier's deck. The same split goes through the whole path of a card: the
 * rows that offer it, `accepts`, the question of payment, and `carry_out`, which relies on what
 * `accepts` let through. Tanker state also has its own message in both directions in place of the
 * core's sample. A new card number has to be placed in each of these steps.
 */
#include "units/naval/navy_movement.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/objects/blueprint.h"
#include "core/objects/skin_mngr.h"
#include "core/player/pl_controller.h"
#include "engine/log.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"
#include "units/naval/home_yard.h"
#include "units/naval/ship_looks.h"
#include "units/naval/tanker_cycle.h"
#include "units/weapons/armament.h"
#include "units/weapons/luncher_mngr.h"

namespace vx {

navy_movement::definition::definition(blueprint& plan)
    : unit_core::definition(plan, "sail"), is_tracker(plan.item.data["is_tracker"].flag()) {
    if (is_tracker) {
        cycle_on = card_template(plan, "oil_cycle_on");
        cycle_off = card_template(plan, "oil_cycle_off");
    }
    // This takes the attack card off the row only; `accepts` still lets an attack through.
    if (is_tracker || plan.item.is_like("carrier"))
        attack.reset();
}

void navy_movement::awake() {
    unit_core::awake();
    // The area is logged as a bit: area 3 gives 1 << 3 = 8. The remainder keeps the shift below
    // 32.
    log_info(world(), fmt::format("Area Index: {}", 1 << (int(agent().area) % 32)));
    if (is_tracker())
        self().add<tanker_cycle>(*this);
}

void navy_movement::start() {
    set_up(unit_radar::reveal::for_good, 0s);
    // The owner's copy puts on the chosen skin and tells the other copies; a carrier's also says how its
    // aircraft are dressed.
    if (!client())
        get<skin_mngr>()->check();
    if (myplctrl().drawn)
        self().add<ship_looks>(agent());
}

void navy_movement::MoveTo(vec3 destination) {
    // Reached for a chase as well as for a move card, so an attack order that makes a tanker sail
    // also ends its cycle.
    if (is_tracker())
        get<tanker_cycle>()->action_stop_tracker_move();
    agent().stopped = false;
    agent().set_destination(flat(destination));
}

std::vector<card_face> navy_movement::card_row() {
    auto row = unit_core::card_row();
    // `create_card_auto_tracker`: the card that switches the cycle the other way.
    if (is_tracker())
        row.push_back(get<tanker_cycle>()->auto_track_on() ? face_of(rules.cycle_off, cycle_off_card)
                                                           : face_of(rules.cycle_on, cycle_on_card));
    if (auto* deck = get<deck_views>())
        std::ranges::move(deck->card_row(), std::back_inserter(row));
    return row;
}

std::vector<card_face> navy_movement::panel_row() {
    auto* deck = get<deck_views>();
    if (!deck)
        return card_row();
    // Built from the core's row, not from this class's `card_row`, which would add the deck's full
    // set of cards to the panel's own.
    auto row = unit_core::card_row();
    std::ranges::move(deck->panel_row(), std::back_inserter(row));
    row.push_back(deck->customize_card());
    return row;
}

void navy_movement::serverdata(strct_card card) {
    // The card is this call's own copy, so whatever the deck settles in it goes on to the core and
    // leaves the caller's card alone.
    if (const auto* deck = get<shelter_deck>())
        deck->settle_load(card);
    unit_core::serverdata(std::move(card));
}

// Every ship takes an attack, whether or not its row shows the card.
bool navy_movement::accepts(const strct_card& card) const {
    if (card.nm_card == cycle_on_card || card.nm_card == cycle_off_card)
        return is_tracker();
    if (card.nm_card == attack_card)
        return true;
    // A deck without a place for the number leaves the decision to the core, as for a ship with no
    // deck.
    const auto* deck = get<shelter_deck>();
    return deck && deck->place_of(card.nm_card) ? deck->accepts(card) : unit_core::accepts(card);
}

// The deck judges its own cards. A drone carrier's number beyond its drones names no slot, and is dropped
// unpaid.
bool navy_movement::pays_for_refused(const strct_card& card) const {
    const auto* deck = get<shelter_deck>();
    if (deck && deck->place_of(card.nm_card))
        return false;
    // For example, card 25 on a drone carrier has no place on the deck and costs nothing, while
    // the same number refused by an ordinary ship is paid for.
    return !(entry().item->is_like("drone_carrier") && card.nm_card > 10);
}

bool navy_movement::calls_home(const strct_card& card) const {
    const auto* deck = get<shelter_deck>();
    return deck && deck->calls_home(card);
}

void navy_movement::carry_out(const strct_card& card) {
    switch (card.nm_card) {
    case move_card:
        give_up_target();
        MoveTo(card.target_pos);
        break;
    case attack_card:
        // Unarmed ships get here too, since the attack card is accepted from all, hence the test.
        if (auto* arms = get<armament>())
            for (auto* launcher : arms->launchers())
                launcher->unlock();
        start_attack(card);
        break;
    // Only tankers have the cycle component, and `accepts` passes the two cycle cards for them
    // alone, so it can be used here without a test.
    case cycle_on_card:
        get<tanker_cycle>()->action_oilrig_auto();
        break;
    case cycle_off_card:
        get<tanker_cycle>()->action_stop_tracker_move();
        break;
    default:
        get<shelter_deck>()->carry_out(card);
    }
    // Refreshed last, because the row depends on the new state: after the cycle is switched, it
    // must offer the opposite card.
    chk_card();
}

bool navy_movement::engage(strct_obj_base& target) {
    if (!arms())
        return true;
    // Only these three kinds are given the ordered target; a ship's other weapons are not touched
    // by it.
    for (const auto kind : {weapon_kind::canon, weapon_kind::luncher, weapon_kind::lmg})
        arms()->offer_target(kind, target);
    return true;
}

void navy_movement::send_sample() {
    if (is_tracker())
        get<tanker_cycle>()->send_data_tanker_to_sv(sample());
    else
        unit_core::send_sample();
}

// The owner's own echo is older than its state, and would have it unload the same oil twice.
void navy_movement::receive(const msg::recive_data_tanker_from_sv& message) {
    // `follow` comes second and decides whether the sample is used at all: when it answers false,
    // the tanker's state stays as it was.
    if (is_tracker() && follow(message.sample))
        get<tanker_cycle>()->take_state(message.sample);
}

void navy_movement::receive(const msg::dead& message) {
    unit_core::receive(message);
    if (is_tracker())
        get<tanker_cycle>()->end();
    // The yard may be gone before its ship, or never have been set, so the handle is tested first.
    // The number tells the yard which card's ship was lost.
    if (mybase)
        mybase->get<INavyItem>()->iam_destroy(entry().item->number);
}

} // namespace vx
