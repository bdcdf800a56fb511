/*
 * Builds the faces of a deck's cards from the state of its places, and handles the view switch
 * that decides which faces the panel gets. An empty place is drawn from its entry in `presets`, an
 * occupied one from its unit, and the custom view hands its taps to the pickers. `presets` runs
 * parallel to the deck's places, so the two must keep the same length and order. Drawing is not
 * free of effects: a launch face can re-arm a parked aircraft whose weapon is spent. A change in
 * the deck or in the view mode asks the card holder to refresh.
 */
#include "units/air/deck/deck_views.h"

#include <algorithm>

#include "core/cards/card_holder.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/safe_calculator.h"
#include "units/air/air_craft.h"
#include "units/air/deck/loadout_pickers.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

using kind = deck_place::kind;

// The card comes in by value, so filling in its name and picture leaves the deck's template as it
// was. The model number indexes the place's list directly and must be within it.
card_face model_face(card_holder* of, card_definition card, const deck_place& place, int nm_model) {
    card.name = place.list_model[nm_model]->name;
    card.picture = place.list_model[nm_model]->model;
    return {.card = std::move(card), .mybase = of, .nmcard = place.nm_card, .nm_aircraft = nm_model};
}

void show_weapon(card_face& face, const aircraft_weapon& weapon) {
    face.pic_missile_airplane = weapon.item().model;
    face.txt_count_missile = weapon.stock_text();
}

bool has_fixed_ring(const air_craft& aircraft, const deck_layout& layout) {
    // Goes by the first weapon aboard at the moment of the call, so describe_sortie asks after it
    // has re-armed.
    return !layout.fixed_ring_stock.empty() && aircraft.weapon().item().stock_key == layout.fixed_ring_stock;
}

// Parked, it offers the choice of attack or patrol; an air-to-air load hides the attack and patrols.
// Away on a patrol, on its way to the point or circling it, it can be called home.
void offer_patrol(card_face& face, const air_craft& aircraft, const aircraft_weapon& weapon) {
    if (aircraft.parked()) {
        // One flag sets all three fields, so the card's patrol state and its choice of sea targets
        // cannot disagree.
        face.air_load = face.is_patrol = face.card.can_select_sea = weapon.item().air_to_air;
        face.btn_patrol_attack = true;
    } else {
        face.btn_return_from_attack = aircraft.is_patrol && (aircraft.mymode == mode_plane::move ||
                                                             aircraft.mymode == mode_plane::patrol);
    }
}

// A spent weapon gives way to weapon 0. Some decks keep the spent one's count unless weapon 0 needs none.
void describe_sortie(card_face& face, air_craft& aircraft, const deck_layout& layout) {
    const bool ready = aircraft.parked();
    const aircraft_weapon loaded = aircraft.weapon();
    // A client copy never counts as spent, because the settings hold the local player's stock and
    // say nothing of the owner's.
    const bool spent = !aircraft.client() && !loaded.at_hand();
    const aircraft_weapon weapon{aircraft.settings(), *aircraft.entry().item, spent ? 0 : loaded.number};
    // Only a parked aircraft is really re-armed; in the air just the picture changes to weapon 0.
    // This has to come before the load is read below, or the card would list the spent load.
    if (spent && ready)
        aircraft.rearm(weapon.full_load());

    show_weapon(face, weapon);
    // The picture is weapon 0's by now, but the count is that of the weapon that ran out.
    if (spent && !weapon.unlimited() && layout.counts_spent_stock)
        face.txt_count_missile = std::to_string(loaded.stock());
    face.list_missile = aircraft.missile_loaded();
    face.card.size_action = weapon.figures().str_power_dmg.radius_damage;
    // The weapon is asked for again because the aircraft may just have been re-armed. With a
    // damage radius of 30, four loaded hardpoints and a blast of 5, the ring is 30 + 4 * 5 = 50.
    if (const std::string& blast = aircraft.weapon().item().key_radius_explode; layout.rings_blast)
        face.card.size_action +=
            float(aircraft.missile_loaded().size()) * aircraft.settings().GetFloat(blast, 0);
    // Comes after the sums above, because the fixed ring replaces them instead of adding to them.
    if (has_fixed_ring(aircraft, layout))
        face.card.size_action = layout.fixed_ring;
    offer_patrol(face, aircraft, weapon);
    // An aircraft that is away keeps its card, greyed and with a dash that overwrites the count
    // set above.
    if (!ready) {
        face.choosed = true;
        face.txt_count_missile = "-";
    }
}

} // namespace

deck_views::definition::definition(blueprint& plan) {
    // Models share weapons, so each one is entered once, at its first appearance. That order is
    // the one in which "change all" steps.
    for (const auto* aircraft : plan.faction().aircraft)
        for (const auto* weapon : aircraft->weapons)
            if (std::ranges::count(list_all_missiles_airplane, weapon) == 0)
                list_all_missiles_airplane.push_back(weapon);
}

// The stored presets (set_dif) are the local player's, and count for nobody else.
void deck_views::awake() {
    deck = get<shelter_deck>();
    // One preset for each place, in the order of the places, which is what preset_of relies on.
    for (const deck_place& place : deck->layout.places)
        presets.push_back(client()
                              ? preset{place.list_airplane_can_set.front()}
                              : preset{place.preset_model(settings()), place.preset_missile(settings())});

    // The view falls back to the template before the card is checked, so that the refresh already
    // sees the new mode. It does so only while this deck is selected.
    deck->on_changed.subscribe(*this, [this] {
        auto& holder = *get<card_holder>();
        if (holder.is_selected() && !deck->layout.keeps_view)
            myiewmode = viewmode::attack;
        holder.chk_card();
    });
}

deck_views::preset& deck_views::preset_of(const strct_pos_airport& place) {
    // The position comes from the address, so the argument must be an element of deck->places
    // itself and not a copy of one.
    return presets[&place - deck->places.data()];
}

std::vector<card_face> deck_views::card_row() {
    std::vector<card_face> row;
    for (const auto& place : deck->places)
        row.push_back(template_face(place));
    return row;
}

std::vector<card_face> deck_views::panel_row() {
    if (myiewmode == viewmode::attack)
        return card_row();
    // The row stays empty for a mode that is neither the template nor the custom view.
    std::vector<card_face> row;
    for (const auto& place : deck->places)
        if (myiewmode == viewmode::custome)
            row.push_back(custom_face(place));
    return row;
}

card_face deck_views::template_face(const strct_pos_airport& place) {
    if (place.created_aircraft())
        return launch_face(place);
    return create_face(place, preset_of(place).nm_dif_airplane, preset_of(place).nm_dif_missile);
}

card_face deck_views::create_face(const strct_pos_airport& place, int nm_model, int nm_missile) {
    const catalogue_entry& model = *place.plan.list_model[nm_model];
    card_face face = model_face(get<card_holder>(), deck->layout.create_card, place.plan, nm_model);
    face.card.key_cost = model.cost_key;
    face.remain_time = deck->remain_time(place);
    // The card is greyed as long as at least one whole second of cool-down is shown.
    face.choosed = face.remain_time > 0;
    if (place.plan.holds == kind::aircraft) {
        const aircraft_weapon weapon{settings(), model, nm_missile};
        show_weapon(face, weapon);
        face.list_missile = weapon.full_load();
    }
    return face;
}

card_face deck_views::launch_face(const strct_pos_airport& place) {
    card_face face = model_face(get<card_holder>(), deck->layout.launch_card, place.plan, place.nm_model());
    const catalogue_entry& model = *place.created_aircraft()->item;
    // Every sortie costs the model's price again, and so does a call home.
    face.card.key_cost = model.cost_key;
    // Drones and helicopters have no air_craft, so their ring is given as a settings key instead
    // of a number.
    if (auto* aircraft = place.aircraft())
        describe_sortie(face, *aircraft, deck->layout);
    else if (model.is_like("watcher_drone"))
        face.card.key_size_action = model.base_key + "_shower_radius";
    else
        face.card.key_size_action = myfunc_helper::find_radius_damage(model.base_key);
    return face;
}

card_face deck_views::fast_face(const strct_pos_airport& place, bool fixed_ring, bool unlimited_by_setting) {
    air_craft* aircraft = place.aircraft();
    if (!aircraft)
        return launch_face(place);
    const catalogue_entry& model = *aircraft->entry().item;
    card_face face = model_face(get<card_holder>(), deck->layout.launch_card, place.plan, place.nm_model());
    face.card.key_cost = model.cost_key;
    const aircraft_weapon weapon = aircraft->weapon();
    show_weapon(face, weapon);
    // This replaces the text from show_weapon, so that the setting alone decides between the sign
    // and the number.
    if (unlimited_by_setting)
        face.txt_count_missile = weapon.spends_no_stock() ? "∞" : std::to_string(weapon.stock());
    face.list_missile = aircraft->missile_loaded();
    // The figures depend on how many hardpoints are loaded, so the same count goes into both the
    // base damage and the ability's addition.
    const int mounts = int(face.list_missile.size());
    face.card.size_action =
        myfunc_helper::add_ability_to_str_dmg_airplane(
            settings(), myfunc_helper::getallstr_dmg_airplane(settings(), model.base_key, mounts),
            weapon.item().base_key, model.ability_key, mounts)
            .radius_damage;
    if (fixed_ring && has_fixed_ring(*aircraft, deck->layout))
        face.card.size_action = deck->layout.fixed_ring;
    offer_patrol(face, *aircraft, weapon);
    return face;
}

card_face deck_views::custom_face(const strct_pos_airport& place) {
    const auto* aircraft = place.aircraft();
    // Catches an aircraft that is away and also a parked drone, which has no air_craft: neither
    // has a load to change here, so both get the launch card.
    if (place.created_aircraft() && !(aircraft && aircraft->parked())) {
        card_face face = launch_face(place);
        face.btn_return_from_attack = false;
        // Away, it rings what it flies with.
        if (aircraft && !has_fixed_ring(*aircraft, deck->layout))
            face.card.size_action = aircraft->figures.str_power_dmg.radius_damage;
        return face;
    }

    card_face face{.mybase = get<card_holder>(), .nmcard = place.plan.nm_card};
    if (aircraft) {
        // Starts from an empty card definition, so the face has no price: changing the load of a
        // parked aircraft costs nothing.
        face = model_face(get<card_holder>(), {}, place.plan, place.nm_model());
        show_weapon(face, aircraft->weapon());
        face.txt_discription = "برای تغییر موشک انتخاب کنید";
        // The tap keeps a reference to the place, so the deck's list of places must not grow or
        // move while the card is shown. The model number is copied as it was when the card was
        // drawn.
        face.on_tap = [this, &place, model = place.nm_model()] {
            show_all_avaible_missile(*this, place, model);
        };
        return face;
    }
    // Both arrays are indexed by the kind and must keep the enum's order.
    constexpr const char* names[] = {"جایگاه پهپاد", "آشیانه", "بالگرد"};
    constexpr const char* icons[] = {"drone", "plane", "helicopter"};
    face.card.name = names[int(place.plan.holds)];
    face.card.icon = icons[int(place.plan.holds)];
    face.txt_cost = "انتخاب";
    face.remain_time = deck->remain_time(place);
    face.choosed = face.remain_time > 0;
    face.on_tap = [this, &place] { show_all_avaible_models(*this, place); };
    return face;
}

card_face deck_views::customize_card() {
    const auto choice = [this](std::string id, std::string text, viewmode mode) {
        return card_face::choice{std::move(id), std::move(text), mode == myiewmode,
                                 [this, mode] { change_customize(int(mode)); }};
    };
    // No place has card number -1, so this card cannot be taken for one of theirs.
    card_face face{.mybase = get<card_holder>(), .nmcard = -1};
    // With shelters there are three choices, the present one marked. Without them a single button
    // leads to the other view, and from any mode but the template it leads back.
    if (deck->layout.has(kind::aircraft))
        face.choices = {choice("view_template", "پیش‌فرض", viewmode::attack),
                        choice("view_custom", "دلخواه", viewmode::custome),
                        choice("change_all", "تعویض همه موشک‌ها", viewmode::solochange)};
    else if (myiewmode == viewmode::attack)
        face.choices = {choice("view_custom", "شخصی سازی پیشرفته", viewmode::custome)};
    else
        face.choices = {choice("view_template", "استفاده از تنظیمات در قسمت آیتم ها", viewmode::attack)};
    return face;
}

// A fourth number shows no view at all, only the switch and the sell card, where the deck takes it.
void deck_views::change_customize(int nm) {
    // Number 3 has no enumerator, but it is still a valid value of the enum and gives an empty
    // panel_row.
    if (nm < 0 || nm > (deck->layout.three_views ? 2 : 3))
        return;
    myiewmode = viewmode(nm);
    // This mode does not last: it changes the loads once and is back at the template before the
    // cards are drawn.
    if (myiewmode == viewmode::solochange) {
        change_all_missiles();
        myiewmode = viewmode::attack;
    }
    get<card_holder>()->show_card();
}

// With an aircraft parked it goes on to the first weapon that fits anywhere, for at most one round.
void deck_views::change_all_missiles() {
    const auto& weapons = rules.list_all_missiles_airplane;
    const bool any_parked = std::ranges::any_of(
        deck->places, [](const auto& place) { return place.aircraft() && place.aircraft()->parked(); });
    // With no weapons the loop is not entered, which also keeps the modulo below from dividing by
    // zero.
    for (std::size_t tries = 0; tries < weapons.size(); ++tries) {
        bool fitted = false;
        // `|=` does not stop at the first success, so all the shelters that can take this weapon
        // get it in the same step.
        for (const auto& place : deck->places)
            fitted |= place.plan.holds == kind::aircraft && fit(place, *weapons[nm_refmissile]);
        // Moves on even after a success, so the next call starts with the following weapon. Of
        // three weapons, number 2 is followed by (2 + 1) % 3 = 0.
        nm_refmissile = (nm_refmissile + 1) % weapons.size();
        // With nothing parked one press is one step, whether or not an empty shelter's preset
        // could take the weapon.
        if (fitted || !any_parked)
            return;
    }
}

bool deck_views::chk_airplane_have_missile(const catalogue_entry& model,
                                           const std::string& key_count_missile) const {
    for (int number = 0; number < int(model.weapons.size()); ++number)
        if (const aircraft_weapon weapon{settings(), model, number};
            weapon.item().stock_key == key_count_missile && weapon.at_hand())
            return true;
    return false;
}

// Puts the wanted weapon on a parked aircraft, or into the preset of an empty shelter for the next
// one built there. Returns false and changes nothing if the aircraft is away or the model has no
// such weapon at hand.
bool deck_views::fit(const strct_pos_airport& shelter, const catalogue_entry& wanted) {
    auto* aircraft = shelter.aircraft();
    preset& prepared = preset_of(shelter);
    const catalogue_entry& model =
        aircraft ? *aircraft->entry().item : *shelter.plan.list_model[prepared.nm_dif_airplane];
    if ((aircraft && !aircraft->parked()) || !chk_airplane_have_missile(model, wanted.stock_key))
        return false;
    // The first of its weapons with that stock key.
    const auto found = std::ranges::find(model.weapons, wanted.stock_key, &catalogue_entry::stock_key);
    // The check above found a weapon with this stock key, so `found` is not the end of the list.
    const aircraft_weapon weapon{settings(), model, int(found - model.weapons.begin())};
    if (aircraft)
        aircraft->rearm(weapon.full_load());
    else
        prepared.nm_dif_missile = weapon.number;
    return true;
}

} // namespace vx
