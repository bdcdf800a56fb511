#include "buildings/navy/navy_item.h"

#include "buildings/product_cards.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/naval/navy_movement.h"

namespace vx {
namespace {

constexpr int tanker_card = 0;
constexpr float room_astern = 6;

} // namespace

navy_item::definition::definition(blueprint& plan)
    : card_building::definition(plan), prefab_navy(plan.item.products_of(entry_kind::ship)) {
    cards = product_cards(plan, prefab_navy);
    for (const auto* ship : prefab_navy) {
        const data_node limit = ship->data["nm_can_create"];
        nm_can_create.push_back(limit ? std::optional(limit.integer()) : std::nullopt);
    }
    plan.needs_anchor("pos_create");
    plan.needs_anchor("pos_extract");
}

void navy_item::on_created() {
    get<skin_mngr>()->list_sub_item_skin = rules.prefab_navy;
    // A computer player's yard may have made more than one.
    world().each<navy_movement>([&](navy_movement& ship) {
        if (ship.is_tracker() && ship.myuid().owner == myuid().owner && ship.entry().alive()) {
            ship.mybase = self();
            ++nm_created[tanker_card];
        }
    });
}

navy_movement* navy_item::owners_tanker() const {
    navy_movement* found = nullptr;
    world().each<navy_movement>([&](navy_movement& ship) {
        if (ship.is_tracker() && ship.myuid().owner == myuid().owner && ship.entry().alive())
            found = &ship;
    });
    return found;
}

std::vector<card_face> navy_item::card_row() {
    auto row = card_building::card_row();
    for (auto& face : row)
        if (const auto limit = rules.nm_can_create[face.nmcard])
            face.choosed = nm_created[face.nmcard] >= std::max(1, *limit);
    lock_products(entry(), row, rules.prefab_navy);
    return row;
}

// The limits are not tested here: copies that disagree for a moment about a sinking must still agree on the
// card.
bool navy_item::accepts(const strct_card& card) const {
    return !(card.nm_card == tanker_card && owners_tanker()) &&
           !myplctrl().all_objs.find_obj_with_id(card.created_uid);
}

navy_movement* navy_item::action_create_navy(int nm_card, std::string uniq_id) {
    if (std::size_t(nm_card) >= rules.prefab_navy.size())
        return nullptr;
    const pose slip = entry().view->anchor_pose("pos_create");
    auto& made = spawn(myplctrl(), *rules.prefab_navy[nm_card], made_by(myuid(), std::move(uniq_id)),
                       {flat(slip.position), slip.rotation});
    get<skin_mngr>()->dress(made);
    auto* ship = made.get<navy_movement>();
    // A long hull lies farther out, so that its stern clears the piers.
    const float overhang = std::max(0.f, made.mybox->world_box().half_size.z - room_astern);
    ship->agent().warp(made.position() + made.self().forward() * overhang);
    ship->mybase = self();
    ++nm_created[nm_card];
    chk_card();

    if (myplctrl().drawn && made.myhide->visible())
        play_effect(world(), "splash", {made.position()}, effect_size(made) / 2);
    return ship;
}

vec3 navy_item::pos_extract() const {
    const auto* view = entry().view.get();
    return flat(view ? view->anchor_pose("pos_extract").position : position());
}

void navy_item::iam_destroy(int nm) {
    if (std::size_t(nm) < nm_created.size())
        nm_created[nm] = std::max(0, nm_created[nm] - 1);
    chk_card();
}

} // namespace vx
