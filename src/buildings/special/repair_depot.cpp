/*
 * Sells tractors bay by bay and sends them to mend buildings, with a helipad's card after the
 * bays. The number of a card is the index of its bay, and the number equal to rules.bays belongs
 * to the pad; card_row(), accepts() and carry_out() all rely on that. The healing itself is done
 * by the target's health, while repair() watches it and moves the tractor's model.
 */
#include "buildings/special/repair_depot.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {

repair_depot::definition::definition(blueprint& plan)
    : card_building::definition(plan), bays(plan.item.data["bays"].integer()), pad(plan) {
    if (cards.size() != 2)
        plan.item.data.fail("needs a card that buys a tractor and one that sends it");
    tractor_model = cards[buy_card].picture;
    // Bays count from 0, so with 3 bays the anchor asked for is bay2.
    plan.needs_anchor("bay" + std::to_string(bays - 1));
}

int repair_depot::tractor_count() const {
    return int(std::ranges::count(tractors, true, &tractor::created));
}

std::vector<card_face> repair_depot::card_row() {
    std::vector<card_face> row;
    for (int bay = 0; bay < rules.bays; ++bay) {
        auto& face =
            row.emplace_back(face_of(rules.cards[tractors[bay].created ? send_card : buy_card], bay));
        if (tractors[bay].job.running()) {
            face.choosed = true;
            face.txt_cost = "مشغول";
        }
    }
    rules.pad.add_faces(row, face_of({}, rules.bays));
    return row;
}

// A busy tractor is not refused: its job may end a moment later here than on its owner's copy.
bool repair_depot::accepts(const strct_card& card) const {
    if (card.nm_card == rules.bays)
        return rules.pad.accepts(entry(), card);
    // A bay without a tractor takes a card that names no target, so an order to send can't turn
    // into a purchase.
    if (!tractors[card.nm_card].created)
        return card.uid_target.empty();
    const auto* building = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    return building && building->alive() && building->is(unit_type::building) &&
           building->team == entry().team;
}

void repair_depot::carry_out(const strct_card& card) {
    start_timer(card.nm_card);
    if (card.nm_card == rules.bays)
        return rules.pad.action_send_heli(entry(), card);

    tractor& chosen = tractors[card.nm_card];
    // The exchange returns the old value: the first order finds false and puts a new tractor in
    // its bay, and later ones find true and start a repair.
    if (std::exchange(chosen.created, true))
        chosen.job.restart(repair(card.nm_card, myplctrl().all_objs.find_obj_with_id(card.uid_target)));
    else
        show_tractor(card.nm_card, nullptr);
}

routine repair_depot::repair(int bay, handle<strct_obj_base> building) {
    building->myhealth->start_tractor_increase_health(
        myplctrl().all_objs.has_ability(myuid().owner, ability::fast_repair));
    show_tractor(bay, building.get());
    // The handle is tested again after every wait, because the building may be gone by then.
    while (building && building->myhealth->repairing()) {
        building->myhealth->show_healthbar();
        co_await wait(1s);
    }
    // The job is stopped before the card is redrawn, since card_row() marks a bay as busy while
    // its job runs.
    show_tractor(bay, nullptr);
    tractors[bay].job.stop();
    if (myplctrl().panel.source() == this)
        show_card();
}

// The model is made anew at each change of place, because it hangs as a child on either the depot
// or the building being mended.
void repair_depot::show_tractor(int bay, strct_obj_base* at_work) {
    if (!myplctrl().drawn)
        return;
    handle<object>& look = tractors[bay].look;
    if (look)
        look->destroy();

    look = (at_work ? *at_work : entry()).myhide->model().create_child("tractor");
    look->set_local_scale(vec3(0.45f));
    auto& view = look->add<model_view>(world().service<model_library>().get(rules.tractor_model));
    view.trim = entry().view->trim;
    if (!at_work)
        return look->set_pose(entry().view->anchor_pose("bay" + std::to_string(bay)));

    const vec3 half = at_work->mybox->world_box().half_size;
    // Bays 0, 1 and 2 stand at x -2, 0 and 2, so tractors at one building don't overlap. A half
    // depth of 4 puts them at z -5.6, clear of the wall.
    look->set_local_position({2.f * float(bay - 1), 0, -half.z - 1.6f});
    look->add<effect_emitter>("repair", axis::forward * 3.f, 2.f);
}

// A tractor at work is a child of another building's model, so it has to be removed here by hand.
void repair_depot::on_dead() {
    for (auto& each : tractors) {
        each.job.stop();
        if (each.look)
            each.look->destroy();
    }
}

} // namespace vx
