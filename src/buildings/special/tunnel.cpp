/*
 * Lets ground units vanish into one tunnel and come out of another. The tunnels of an owner hold
 * the same list through a shared pointer, so storing a unit at one mouth shows at the others.
 * request_add_tunnel() fills the list, and a card leads through chosen_by() to export_gunit(),
 * which empties it at the mouth where the card was played.
 */
#include "buildings/special/tunnel.h"

#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/world.h"
#include "units/ground/gunit_movement.h"

namespace vx {

tunnel::definition::definition(blueprint& plan)
    : card_building::definition(plan), let_out(card_template(plan, "button")) {
    plan.needs_anchor("pos_move");
}

void tunnel::on_created() {
    mouth = self().world_pose() *
            world().service<const blueprints>()[*entry().item].model()->find_anchor("pos_move")->rest;
    // Takes over the list of a standing tunnel with a lower serial. The first tunnel finds none
    // and keeps the empty list it was made with.
    world().each<tunnel>([this](tunnel& other) {
        if (other.myuid().owner == myuid().owner && !other.collapsed &&
            other.self().serial() < self().serial())
            stored = other.stored;
    });
}

// Drops dead units on every call, so an index or iterator from an earlier call may no longer fit.
tunnel::unit_list& tunnel::inside() const {
    std::erase_if(*stored, [](const auto& unit) { return !unit || !unit->entry().alive(); });
    return *stored;
}

void tunnel::request_add_tunnel(gunit_movement& unit) {
    if (!entry().built() || collapsed)
        return;
    // The list is shared, so the 5 places are for the whole network and not for one mouth.
    if (inside().size() >= capacity) {
        if (!client())
            myplctrl().show_msg("تونل پر است");
        return;
    }
    // Visibility is asked before the unit goes underground.
    if (unit.myhide().visible())
        play_effect(world(), "dust_puff", {unit.position()}, 2.5f);
    inside().emplace_back(unit);
    unit.go_underground();
    show_floating_text(entry(), std::to_string(inside().size()) + "/" + std::to_string(capacity),
                       rgb(0xffffff));
    refresh_open_row();
}

std::vector<card_face> tunnel::card_row() {
    std::vector<card_face> row;
    for (const auto& unit : inside()) {
        // The size is read before the face is added, so the first card is 0 and card numbers match
        // the places in inside(), as chosen_by() expects.
        card_face& face = row.emplace_back(face_of(rules.let_out, int(row.size())));
        face.card.name = unit->entry().item->name;
        face.card.picture = unit->entry().item->model;
    }
    return row;
}

// Units may arrive in another order on another copy, so the card names its unit.
void tunnel::serverdata(strct_card card) {
    if (const auto* unit = card.sell ? nullptr : chosen_by(card))
        card.uid_target = unit->myuid().id;
    card_building::serverdata(std::move(card));
}

// Finds the unit by its id when the card carries one, and otherwise by its place in the list. Null
// means that the card is refused, which is what lets carry_out() dereference the result.
gunit_movement* tunnel::chosen_by(const strct_card& card) const {
    if (card.uid_target.empty())
        return std::size_t(card.nm_card) < inside().size() ? inside()[card.nm_card].get() : nullptr;

    const auto* named = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    auto* unit = named && named->alive() ? named->get<gunit_movement>() : nullptr;
    if (!unit || unit->myuid().owner != myuid().owner)
        return nullptr;
    // A peer's copy of the unit may still be on its way in.
    return client() || std::count(inside().begin(), inside().end(), unit) > 0 ? unit : nullptr;
}

void tunnel::export_gunit(gunit_movement& unit) {
    // Removed first, so the count below is of those left. With five inside, they go to x 9, 4.5,
    // 0, -4.5 and -9 in turn.
    std::erase(inside(), &unit);
    unit.restart(mouth);
    // Clear of the mouth, each to a place of its own.
    unit.MoveTo(mouth.point({4.5f * float(int(inside().size()) - 2), 0, 7}));
    if (myhide().visible())
        play_effect(world(), "dust_puff", mouth, 2.5f);
    refresh_open_row();
}

// The open panel may belong to another mouth of the network, whose cards have changed as well.
void tunnel::refresh_open_row() const {
    if (auto* open = dynamic_cast<tunnel*>(myplctrl().panel.source()); open && open->stored == stored)
        open->show_card();
}

void tunnel::on_dead() {
    // Set before the search, so that this tunnel doesn't count itself as a way out.
    collapsed = true;
    bool another_way_out = false;
    world().each<tunnel>(
        [&](tunnel& other) { another_way_out |= other.stored == stored && !other.collapsed; });
    // export_gunit() shortens the list on each turn, which is what ends the loop.
    while (!another_way_out && !inside().empty())
        export_gunit(*inside().back());
}

} // namespace vx
