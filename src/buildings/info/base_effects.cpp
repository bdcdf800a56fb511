// The cards that work on the owner's own base.
#include "buildings/antiair/anti_air_site.h"
#include "buildings/info/effects.h"
#include "buildings/special/mini_laser_mngr.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/navigation/navigation.h"

namespace vx::effects {
namespace {

card_effect on_every_building(void (*touch)(strct_obj_base&)) {
    return {[touch](const card_use& use) {
        for (auto* building : use.player.all_objs.buildings_of(use.by.owner))
            touch(*building);
    }};
}

} // namespace

// The building records a one-shot card's ability, and other rules ask for that.
card_effect grant(const data_node& card, blueprint&) {
    if (!card["once"])
        card.fail("grants nothing without `once`");
    return {[](const card_use&) {}};
}

card_effect heal(const data_node& card, blueprint&) {
    return {[percent = card["percent"].number()](const card_use& use) {
        if (!use.target)
            return;
        use.target->myhealth->recive_health(percent);
        // The card's user sees it; the others only over what they can see.
        show_popup(*use.target, "mending", use.by.owner != use.player.match.mynetid);
    }};
}

card_effect reinforce(const data_node&, blueprint&) {
    return on_every_building([](strct_obj_base& building) {
        building.myhealth->add_percent_max_health(0.25f);
        show_popup(building, "mending", false);
    });
}

card_effect super_shield(const data_node&, blueprint&) {
    return on_every_building([](strct_obj_base& building) { building.myhealth->start_super_shield(); });
}

// `active_all_antiair`: the turrets of the owner's buildings that are still off are switched on.
card_effect mini_lasers(const data_node&, blueprint&) {
    return on_every_building([](strct_obj_base& building) {
        if (auto* turret = building.get<mini_laser_mngr>())
            turret->active_all_laser_dron();
    });
}

card_effect intercept_mode(const data_node&, blueprint&) {
    return on_every_building([](strct_obj_base& building) {
        if (auto* site = building.get<anti_air_site>())
            site->start_time_hit_balestic();
    });
}

card_effect rage(const data_node&, blueprint&) {
    return {[](const card_use& use) { use.player.data_saver(use.by.owner).add_rage(); }};
}

card_effect move_base(const data_node&, blueprint&) {
    return {[](const card_use& use) {
        for (auto* base : use.player.all_objs.buildings_of(use.by.owner, building_role::base)) {
            base->self().set_position(use.card.target_pos);
            base->get<nav_obstacle>()->moved();
        }
    }};
}

} // namespace vx::effects
