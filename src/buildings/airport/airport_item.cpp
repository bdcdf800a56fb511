#include "buildings/airport/airport_item.h"

#include "core/art/model_library.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

// The support is a repair crew at the helipad: each second it mends a share of every own aircraft, drone and
// helicopter near it, whether parked, taking off or passing low.
constexpr float support_reach = 40, support_repair_percent = 2;

void show_support_model(strct_obj_base& airport) {
    object& gear = airport.view->self().create_child("support");
    gear.set_pose(airport.view->anchor_pose("helipad"));
    gear.add<model_view>(airport.world().service<model_library>().get("helipad_support")).trim =
        airport.view->trim;
}

} // namespace

void plan_airport(blueprint& plan) {
    plan_deck(plan);
    plan.add<airport_item>();
}

airport_item::definition::definition(blueprint& plan)
    : card_building::definition(plan), nm_support_card(int(plan.find<shelter_deck>()->places.size())) {}

shelter_deck& airport_item::deck() const {
    return *get<shelter_deck>();
}

deck_views& airport_item::views() const {
    return *get<deck_views>();
}

void airport_item::on_selected() {
    views().myiewmode = viewmode::attack;
}

std::vector<card_face> airport_item::card_row() {
    auto row = views().card_row();
    hide_helicopters(row);
    add_support_card(row);
    return row;
}

std::vector<card_face> airport_item::panel_row() {
    auto row = views().panel_row();
    hide_helicopters(row);
    if (views().myiewmode == viewmode::attack)
        add_support_card(row);
    row.push_back(views().customize_card());
    return row;
}

// An airport with a support shows its helicopter places only once the support stands; a helicopter card
// that comes before is still carried out.
void airport_item::hide_helicopters(std::vector<card_face>& row) const {
    if (rules.cards.empty() || support_active)
        return;
    std::erase_if(row, [this](const card_face& face) {
        const auto* place = deck().place_of(face.nmcard);
        return place && place->plan.holds == deck_place::kind::helicopter;
    });
}

void airport_item::add_support_card(std::vector<card_face>& row) {
    if (!rules.cards.empty() && !support_active)
        row.push_back(face_of(rules.cards.front(), rules.nm_support_card));
}

void airport_item::serverdata(strct_card card) {
    deck().settle_load(card);
    card_building::serverdata(std::move(card));
}

bool airport_item::accepts(const strct_card& card) const {
    return card.nm_card == rules.nm_support_card ? !rules.cards.empty() : deck().accepts(card);
}

bool airport_item::guard_closed(const strct_card& card) const {
    return card.nm_card != rules.nm_support_card && deck().guard_closed(card);
}

bool airport_item::calls_home(const strct_card& card) const {
    return card.nm_card != rules.nm_support_card && deck().calls_home(card);
}

void airport_item::carry_out(const strct_card& card) {
    if (card.nm_card != rules.nm_support_card)
        return deck().carry_out(card);
    // A second one, sent before the first came back, is paid and changes nothing.
    if (std::exchange(support_active, true))
        return;
    if (myplctrl().drawn)
        show_support_model(entry());
    run(support_repair());
}

routine airport_item::support_repair() {
    for (;;) {
        co_await wait(1s);
        const vec3 helipad = entry().view->anchor_pose("helipad").position;
        for (strct_obj_base* each : myplctrl().all_objs.all())
            if (each->uid.owner == myuid().owner && each->alive() &&
                (each->is(unit_type::airplane) || each->is(unit_type::dron) || each->is(unit_type::heli)) &&
                glm::distance(each->position(), helipad) <= support_reach)
                each->myhealth->recive_health(support_repair_percent);
    }
}

} // namespace vx
