#include "units/air/deck/loadout_pickers.h"

#include <string>

#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "engine/log.h"
#include "engine/world.h"
#include "units/air/air_craft.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

// It stays until the deck's row is drawn again, by a tap on the deck or by whatever changes it.
void show_picker(deck_views& of, std::vector<card_face> row) {
    auto& holder = *of.get<card_holder>();
    // Cleared first, so that the new row starts at its beginning.
    of.myplctrl().panel.clear();
    of.myplctrl().panel.show_cards(holder, std::move(row));
}

void use_new_missile(deck_views& of, const strct_pos_airport& shelter, const std::vector<int>& load) {
    if (auto* aircraft = shelter.aircraft(); aircraft && aircraft->parked())
        aircraft->rearm(load);
    of.change_customize(int(viewmode::custome));
}

} // namespace

void show_all_avaible_models(deck_views& of, const strct_pos_airport& place) {
    std::vector<card_face> row;
    // In the order of the models, those that the place takes.
    for (int nm_model = 0; nm_model < int(place.plan.list_model.size()); ++nm_model) {
        if (!place.plan.airplane_can_set(nm_model))
            continue;
        card_face& face = row.emplace_back(of.create_face(place, nm_model));
        face.txt_count_missile = face.pic_missile_airplane = "";
        face.choosed = face.is_lock = !of.myplctrl().is_unlocked(place.plan.list_model[nm_model]->key_buy);
        face.remain_time = 0;
        face.txt_cost = std::to_string(face.price()) + "$";
        // What it cannot pay for now stays greyed, without the padlock.
        face.choosed |= !of.myplctrl().money.chk_have_money_safe(face.price());
        if (place.plan.holds == deck_place::kind::aircraft)
            face.on_tap = [&of, &place, nm_model] { show_all_avaible_missile(of, place, nm_model); };
    }
    show_picker(of, std::move(row));
}

void show_all_avaible_missile(deck_views& of, const strct_pos_airport& shelter, int nm_airplane) {
    const catalogue_entry& model = *shelter.plan.list_model[nm_airplane];
    std::vector<card_face> row;
    for (int number = 0; number < int(model.weapons.size()); ++number) {
        const aircraft_weapon weapon{of.settings(), model, number};
        card_face& face = row.emplace_back(of.create_face(shelter, nm_airplane, number));
        face.card.name = weapon.item().name;
        face.card.picture = std::exchange(face.pic_missile_airplane, "");
        face.choosed = !weapon.at_hand();
        // A carrier counts by the weapon's setting; its hardpoint fill still goes by the record's flag.
        if (of.get<shelter_deck>()->layout.moves) {
            face.txt_count_missile = weapon.spends_no_stock() ? "∞" : std::to_string(weapon.stock());
            face.choosed = !weapon.spends_no_stock() && weapon.stock() <= 0;
        }
        // What is out of stock is carried as weapon 0.
        if (!weapon.at_hand())
            face.list_missile = aircraft_weapon{of.settings(), model, 0}.full_load();
        if (shelter.aircraft()) {
            face.card.key_cost.clear();
            face.on_tap = [&of, &shelter, load = face.list_missile] { use_new_missile(of, shelter, load); };
            continue;
        }
        // A pick sends the creation card, which pays the aircraft's price. A card that its owner could not
        // pay for is not sent at all: on the owner's copy it would come to nothing, and the others would
        // build the aircraft all the same.
        face.on_tap = [&of, pick = face] {
            if (!of.myplctrl().money.chk_have_money_safe(pick.price())) {
                // Where the building would have stopped silently on the card's arrival, so does this.
                if (of.get<card_holder>()->logs_shortage())
                    log_info(of.world(), "need money");
                return;
            }
            pick.mybase->serverdata(pick.command({}));
        };
        face.card.key_cost.clear();
        face.txt_cost = "";
    }
    show_picker(of, std::move(row));
}

} // namespace vx
