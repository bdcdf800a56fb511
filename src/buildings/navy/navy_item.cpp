/*
 * Builds the ships of a yard and keeps a count for each card. The definition makes one card and
 * one limit for each ship entry, and the constructor one count for each limit, so a card number
 * indexes ships, limits and counts alike. Making a ship raises the count of a limited card,
 * `iam_destroy` lowers it, and `card_row` reads it to show a card as used up.
 */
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

// The ship that `is_tracker` picks out is counted under this number, so it has to be the first of
// the yard's ship entries.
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

// A ship without a limit of its own is unlimited.
navy_item::navy_item(const definition& rules) : card_building(rules), rules(rules) {
    for (const auto& limit : rules.nm_can_create)
        all_navy_create_strct.push_back({.is_unlimited = !limit, .nm_can_create = limit.value_or(0)});
}

void navy_item::on_created() {
    get<skin_mngr>()->list_sub_item_skin = rules.prefab_navy;
    // A computer player's yard may have made more than one.
    world().each<navy_movement>([&](navy_movement& ship) {
        // A tanker that is already afloat when the yard is created gets this yard as its base and
        // takes up a place in the count.
        if (ship.is_tracker() && ship.myuid().owner == myuid().owner && ship.entry().alive()) {
            ship.mybase = self();
            auto& count = all_navy_create_strct[tanker_card];
            count.created = true;
            ++count.nm_created;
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
    // With a limit of 3, the card is marked while three ships are afloat and is free again once a
    // loss brings the count to 2.
    for (auto& face : row)
        if (const auto& count = all_navy_create_strct[face.nmcard];
            count.created && !count.is_unlimited && count.nm_created >= count.nm_can_create)
            face.choosed = true;
    lock_products(entry(), row, rules.prefab_navy);
    return row;
}

// The limits are not tested here: copies that disagree for a moment about a sinking must still agree on the
// card.
bool navy_item::accepts(const strct_card& card) const {
    // A card whose id already belongs to an object is refused, so the same card carried out twice
    // makes one ship.
    return !(card.nm_card == tanker_card && owners_tanker()) &&
           !myplctrl().all_objs.find_obj_with_id(card.created_uid);
}

navy_movement* navy_item::action_create_navy(int nm_card, std::string uniq_id) {
    // The cast turns a negative number into a huge one, so this one test covers both ends of the
    // range.
    if (std::size_t(nm_card) >= rules.prefab_navy.size())
        return nullptr;
    const pose slip = entry().view->anchor_pose("pos_create");
    auto& made = spawn(myplctrl(), *rules.prefab_navy[nm_card], made_by(myuid(), std::move(uniq_id)),
                       {flat(slip.position), slip.rotation});
    get<skin_mngr>()->dress(made);
    auto* ship = made.get<navy_movement>();
    // A long hull lies farther out, so that its stern clears the piers.
    const float overhang = std::max(0.f, made.mybox->world_box().half_size.z - room_astern);
    // A half size of 10 moves the ship 4 forward; one of 6 or less leaves it on the slip.
    ship->agent().warp(made.position() + made.self().forward() * overhang);
    ship->mybase = self();
    auto& count = all_navy_create_strct[nm_card];
    if (!count.is_unlimited)
        ++count.nm_created;
    count.created = true;
    chk_card();
    return ship;
}

vec3 navy_item::pos_extract() const {
    const auto* view = entry().view.get();
    return flat(view ? view->anchor_pose("pos_extract").position : position());
}

void navy_item::iam_destroy(int nm) {
    if (std::size_t(nm) >= all_navy_create_strct.size())
        return;
    auto& count = all_navy_create_strct[nm];
    if (!count.is_unlimited)
        --count.nm_created;
    // The count stops at 0 even if more losses are reported than were counted, so later ships are
    // counted from there.
    if (count.nm_created <= 0) {
        count.nm_created = 0;
        count.created = false;
    }
    chk_card();
}

} // namespace vx
