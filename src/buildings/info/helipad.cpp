/*
 * Offers one card for each helicopter model that the building's entry lists, and turns a played
 * card into a helicopter. Models and card definitions stand in the same order, so `nm_aircraft`
 * indexes both. `action_send_heli` uses that number unchecked, so `accepts` has to pass first.
 */
#include "buildings/info/helipad.h"

#include "buildings/product_cards.h"
#include "core/cards/card_holder.h"
#include "core/objects/blueprint.h"
#include "core/player/pl_controller.h"
#include "units/air/helicopter_controller.h"

namespace vx {

helipad::helipad(blueprint& plan)
    : list_model_heli(plan.item.products_of(entry_kind::helicopter)),
      ui_heli_create(product_cards(plan, list_model_heli)) {
    if (!empty())
        plan.needs_anchor("helipad");
}

void helipad::add_faces(std::vector<card_face>& row, const card_face& shared) const {
    const card_holder& site = *shared.mybase;
    for (int model = 0; model < int(ui_heli_create.size()); ++model) {
        card_face& face = row.emplace_back(shared);
        face.card = ui_heli_create[model];
        face.nm_aircraft = model;
        if (!site.client() && !site.myplctrl().is_unlocked(list_model_heli[model]->key_buy))
            face.lock();
    }
}

// The cast makes a negative number huge, so one comparison refuses both ends. Refusing an id
// already in play keeps a repeated card from making a second helicopter.
bool helipad::accepts(const strct_obj_base& site, const strct_card& card) const {
    return std::size_t(card.nm_aircraft) < list_model_heli.size() && !card.created_uid.empty() &&
           !site.myplctrl.all_objs.find_obj_with_id(card.created_uid);
}

void helipad::action_send_heli(strct_obj_base& site, const strct_card& card) const {
    create_helicopter(site, *list_model_heli[card.nm_aircraft], card.created_uid);
}

} // namespace vx
