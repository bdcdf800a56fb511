#include "buildings/gfactory/gfactory_item.h"

#include "buildings/product_cards.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/ground/gunit_movement.h"

namespace vx {
namespace {

// Of game time: in a fast replay the unit must be there before its first recorded order.
constexpr seconds step = 3s;
// The navigation mesh begins 2 from a building.
constexpr float doorstep = 2.5f;

} // namespace

gfactory_item::definition::definition(blueprint& plan)
    : card_building::definition(plan), all_ground_unit(plan.item.products_of(entry_kind::ground)),
      dresses_units(plan.item.data["dresses_units"].flag()) {
    cards = product_cards(plan, all_ground_unit);
    plan.needs_anchor("pos_create");
    plan.needs_anchor("pos_move");
}

void gfactory_item::on_created() {
    if (rules.dresses_units)
        get<skin_mngr>()->list_sub_item_skin = rules.all_ground_unit;
}

std::vector<card_face> gfactory_item::card_row() {
    auto row = card_building::card_row();
    lock_products(entry(), row, rules.all_ground_unit);
    return row;
}

bool gfactory_item::locked(int nm_card) const {
    return std::size_t(nm_card) < rules.all_ground_unit.size() &&
           !myplctrl().is_unlocked(rules.all_ground_unit[nm_card]->key_buy);
}

bool gfactory_item::accepts(const strct_card& card) const {
    return !myplctrl().all_objs.find_obj_with_id(card.created_uid);
}

void gfactory_item::action_create_ground_unit(int nm, std::string uniq_id) {
    if (std::size_t(nm) < rules.all_ground_unit.size())
        run(create_ground_unit_enum(nm, std::move(uniq_id)));
}

routine gfactory_item::create_ground_unit_enum(int nm, std::string uniq_id) {
    start_timer(nm);
    start_timer_canuseforce(nm);
    chk_card();
    open_door();
    co_await wait(step);

    const pose inside = on_ground("pos_create");
    auto& made = spawn(myplctrl(), *rules.all_ground_unit[nm], made_by(myuid(), std::move(uniq_id)), inside);
    get<skin_mngr>()->dress(made);
    const handle<gunit_movement> unit = made.get<gunit_movement>();
    float way_out = doorstep;
    while (entry().mybox->distance(inside.point(axis::forward * (way_out - doorstep))) == 0)
        way_out += 0.25f;
    unit->wait_indoors(way_out);
    co_await wait(step);

    if (unit && unit->entry().alive())
        unit->MoveTo(on_ground("pos_move").position);
    co_await wait(step);

    close_door();
}

// The body sinks while the factory is being sold, and its anchors with it.
pose gfactory_item::on_ground(std::string_view anchor) const {
    const pose at = entry().view->anchor_pose(anchor);
    return {flat(at.position), at.rotation};
}

void gfactory_item::open_door() {
    move_door(1);
}

void gfactory_item::close_door() {
    move_door(-1);
}

void gfactory_item::move_door(float speed) {
    if (!myplctrl().drawn)
        return;
    // The look runs on frame time; the door's 3 s are of game time.
    entry().view->replay("open", speed * world().time_scale / step.count());
}

} // namespace vx
