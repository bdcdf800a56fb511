/*
 * Builds a match object from parts in a fixed order. `spawn_body` makes the entry, collider,
 * model, fog and health that every object has, and `spawn` adds what the catalogue entry calls
 * for: construction, skins, a navigation obstacle and the blueprint's behaviours. The entry holds
 * pointers to these parts, which other code reaches through it.
 */
#include "core/objects/spawn.h"

#include "core/objects/blueprint.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/skin_mngr.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {
namespace {

unit_type type_of(entry_kind kind) {
    switch (kind) {
    case entry_kind::building:
        return unit_type::building;
    case entry_kind::ground:
        return unit_type::ground_unit;
    case entry_kind::ship:
        return unit_type::navy;
    case entry_kind::helicopter:
        return unit_type::heli;
    case entry_kind::aircraft:
        return unit_type::airplane;
    case entry_kind::drone:
        return unit_type::dron;
    // Every kind not named above becomes a missile.
    default:
        return unit_type::missile;
    }
}

bool drives_or_sails(unit_type kind) {
    return kind == unit_type::ground_unit || kind == unit_type::navy;
}

} // namespace

// The box is centred on the position, so a model whose bounds lie off centre gets a wider one that
// still covers it. With a centre at x = 2 and a half size of 3, the model spans -1 to 5 and the
// box -5 to 5.
box footprint(const model& shape, const pose& at) {
    return {at.position, glm::abs(shape.bounds.center) + shape.bounds.half_size, normalized(at.rotation)};
}

strct_obj_base& spawn_body(pl_controller& player, model_ptr shape, float max_health, uniq_id identity,
                           const pose& at, const catalogue_entry* item) {
    object& made = player.world().create(shape->id + "-" + identity.owner, at);
    // `identity` is moved from here, so the object's name is built before this line and later
    // lines read `entry.uid`.
    auto& entry = made.add<strct_obj_base>(player, std::move(identity), item);

    // The collider takes the full size, twice the half size. The box is measured at the default
    // pose, as the object itself carries position and rotation.
    entry.mybox = &made.add<collider>(footprint(*shape, {}).half_size * 2.f);
    entry.mybox->set_layer(layer::of(entry.team, entry.uid.mytype));
    entry.mybox->user = &entry;
    if (drives_or_sails(entry.uid.mytype))
        entry.mybox->tag = "Tank";

    // The body can rise, sink or tilt inside the model, which the fog switches as a whole.
    object& model = made.create_child("model");
    entry.view = model.create_child("body").add<model_view>(std::move(shape));
    entry.view->trim = player_color(player.get_netid_index(entry.uid.owner));
    entry.myhide = &made.add<hidden>(model);
    entry.myhealth = &made.add<health>(max_health);
    entry.myhide->conceal();
    if (player.match.its_replay)
        entry.myhide->show_in_replay();
    return entry;
}

strct_obj_base& spawn(pl_controller& player, const catalogue_entry& item, uniq_id identity, const pose& at) {
    const blueprint& plan = player.world().service<const blueprints>()[item];
    // The type must be set before `spawn_body`, which picks the collider's layer and tag by it;
    // `kind` keeps it for the branches below.
    const unit_type kind = identity.mytype = type_of(item.kind);
    auto& entry = spawn_body(player, plan.model(), player.settings.GetFloat(item.health_key, 1),
                             std::move(identity), at, &item);
    object& made = entry.self();

    // Aircraft, drones and missiles keep a null `myconstruct`, for which `built` returns false.
    if (kind == unit_type::building || kind == unit_type::heli || drives_or_sails(kind))
        entry.myconstruct = &made.add<construct>(item.cost_key, seconds(item.build_time));
    if (kind == unit_type::building || kind == unit_type::navy)
        made.add<skin_mngr>();
    if (kind == unit_type::building) {
        made.add<nav_obstacle>(plan.model()->bounds);
        if (player.data_saver(entry.uid.owner).have_25percent_building)
            entry.myhealth->add_percent_max_health(0.25f);
    }
    // Comes last, when the entry and its components are in place for the behaviours to use.
    plan.attach_behaviours(made);
    return entry;
}

} // namespace vx
