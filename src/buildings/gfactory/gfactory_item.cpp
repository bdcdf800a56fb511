#include "buildings/gfactory/gfactory_item.h"

#include <algorithm>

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
constexpr double door_time = 3;

// The scale of a squeezed door is (1, y, 1) and that of each leaf (x, 1, 1); a sliding door's place is that
// of the door in the frame that holds it. A squeezed door closes from nothing: it first vanishes, then grows
// back to its height.
struct door_path {
    vec3 shut, open, closing_from;
};
constexpr door_path squeezed_door{{1, 1, 1}, {1, 0.1f, 1}, {1, 0, 1}},
    two_leaves{{1.3f, 1, 1}, {0.1f, 1, 1}, {0.1f, 1, 1}},
    sliding_door{{0, 0.036f, 0.115f}, {0, -0.036f, 0.115f}, {0, -0.036f, 0.115f}};
// The sliding door's frame is 41 times the model's unit, so that its way down is its own height.
constexpr float slab_frame = 41;

const door_path& path_of(gfactory_item::definition::door_kind kind) {
    using enum gfactory_item::definition::door_kind;
    return kind == leaves ? two_leaves : kind == slides ? sliding_door : squeezed_door;
}

} // namespace

gfactory_item::definition::definition(blueprint& plan)
    : card_building::definition(plan), all_ground_unit(plan.item.products_of(entry_kind::ground)),
      dresses_units(plan.item.data["dresses_units"].flag()),
      door(door_kind(plan.item.data["door"] ? plan.item.data["door"].choice({"squeezes", "leaves", "slides"})
                                            : 0)) {
    cards = product_cards(plan, all_ground_unit);
    plan.needs_anchor("pos_create");
    plan.needs_anchor("pos_move");
}

void gfactory_item::on_created() {
    if (rules.dresses_units)
        get<skin_mngr>()->list_sub_item_skin = rules.all_ground_unit;
    // The door stands shut.
    set_door(path_of(rules.door).shut);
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
    run(open_door());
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

    run(close_door());
}

// The body sinks while the factory is being sold, and its anchors with it.
pose gfactory_item::on_ground(std::string_view anchor) const {
    const pose at = entry().view->anchor_pose(anchor);
    return {flat(at.position), at.rotation};
}

routine gfactory_item::open_door() {
    return move_door(path_of(rules.door).shut, path_of(rules.door).open);
}

routine gfactory_item::close_door() {
    return move_door(path_of(rules.door).closing_from, path_of(rules.door).shut);
}

routine gfactory_item::move_door(vec3 from, vec3 to) {
    const double began = game_time();
    for (double elapsed = 0; elapsed < door_time; elapsed = game_time() - began) {
        set_door(glm::mix(from, to, float(std::clamp(elapsed / door_time, 0., 1.))));
        co_await next_frame();
    }
    set_door(to);
}

void gfactory_item::set_door(vec3 at) {
    model_view* view = entry().view.get();
    if (!view)
        return;
    switch (rules.door) {
    case definition::door_kind::leaves:
        view->set_part_scale(view->part("door_l"), at);
        view->set_part_scale(view->part("door_r"), at);
        break;
    case definition::door_kind::slides:
        view->set_part_offset(view->part("door"), (at - sliding_door.shut) * slab_frame);
        break;
    default:
        view->set_part_scale(view->part("door"), at);
    }
}

} // namespace vx
