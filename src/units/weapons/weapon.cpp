#include "units/weapons/weapon.h"

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {

weapon::definition::definition(weapon_kind kind, blueprint& plan, const module_entry& module,
                               std::string prefix, turret::definition usual)
    : kind(kind), base_key(module.key), prefix(std::move(prefix)), nm_shoot(module.shots),
      aiming(module.data, usual) {
    if (kind != weapon_kind::self_explode)
        plan.needs_anchor(this->prefix + "_muzzle0");
}

weapon::weapon(const definition& rules, strct_obj_base& owner)
    : routine_owner(owner.world().clock()), kind(rules.kind), owner(owner), base_key(rules.base_key),
      nm_shoot(rules.nm_shoot) {
    mount_on(rules, *owner.view);
    const safeCalculator& settings = owner.myplctrl.settings;
    str_detect = myfunc_helper::find_all_detector(settings, rules.base_key);
    str_damage = myfunc_helper::getallstr_dmg_base(settings, rules.base_key);
    if (settings.GetInt(myfunc_helper::find_must_stop_for_shoot(rules.base_key), 0) == 1)
        agent = owner.get<nav_agent>();
}

void weapon::mount_on(const definition& rules, model_view& carried) {
    view = carried;
    mount.emplace(rules.aiming, carried, rules.prefix);
    muzzles = carried.model().anchor_series(rules.prefix + "_muzzle");
}

bool weapon::offer(strct_obj_base* parentenemy, strct_obj_base* newtargetenemy, float contact_distance,
                   stealth_sight sees) {
    const auto engageable = [&](const strct_obj_base* candidate) {
        return candidate && chkcollide::chk_ability_can_shoot(str_detect, *candidate, sees);
    };
    const auto distance_to = [&](const strct_obj_base& other) {
        return chkcollide::realdistance(owner.position(), *other.mybox);
    };

    const strct_obj_base* const before = enemy.get();
    float distance = engageable(parentenemy) ? distance_to(*parentenemy) : INFINITY;
    bool settled = distance <= str_detect.detect_range;
    if (settled) {
        enemy = parentenemy;
    } else {
        // A wreck lingers for a while, but is no target.
        if (enemy && !enemy->alive())
            enemy = nullptr;
        distance = enemy ? distance_to(*enemy) : INFINITY;
        if (contact_distance < distance && engageable(newtargetenemy)) {
            enemy = newtargetenemy;
            distance = contact_distance;
        }
        settled = distance <= contact_distance;
    }
    if (!enemy)
        return false;
    // Being on target for the last enemy says nothing of this one. A launcher's salvo waits for that itself.
    if (enemy != before && kind != weapon_kind::luncher)
        control();
    try_to_fire(distance, sees);
    return settled && enemy && enemy->alive() && str_damage.reload_time > 0;
}

void weapon::try_to_fire(float distance, stealth_sight sees) {
    strct_obj_base& target = *enemy;
    // A suicide charge has no reload and no aim: its range, read now, is all it asks.
    if (kind == weapon_kind::self_explode) {
        if (within_stored_range(target) && !owner.myhealth->spent_here())
            fire(target);
        return;
    }
    // A radar beam has no reach of its own but the one under "_range", read at each fire test; when its
    // carrier's sight has the same key, as the jammer's has, it reaches as far as its carrier sees.
    const bool beam = kind == weapon_kind::radar;
    if (!ready() || (beam ? !within_stored_range(target) : distance > str_detect.detect_range) ||
        !aligned() || holds_fire(target, sees) || owner.myhealth->spent_here())
        return;
    // Cannons and guns take their reach afresh from the settings; a gun that finds its enemy beyond it lets
    // go.
    if ((kind == weapon_kind::canon || kind == weapon_kind::lmg) && !within_stored_range(target)) {
        if (kind == weapon_kind::lmg)
            action_lmg_stop();
        return;
    }
    // Guns and beams give themselves and their enemy away once they have struck, the others before they fire.
    const bool reveals_after = kind == weapon_kind::lmg || kind == weapon_kind::laser ||
                               kind == weapon_kind::radar || kind == weapon_kind::disable;
    if (!reveals_after)
        reveal(target);
    fire(target);
    if (reveals_after)
        reveal(target);
}

void weapon::reveal(strct_obj_base& target) {
    owner.myhide->show_self();
    myfunc_helper::show_enemy(&target);
}

bool weapon::within_stored_range(const strct_obj_base& target) const {
    const float reach = owner.myplctrl.settings.GetFloat(myfunc_helper::find_range(base_key), 0);
    return chkcollide::realdistance(owner.position(), *target.mybox) <= reach;
}

strct_power_damage weapon::stored_damage() const {
    strct_power_damage now = myfunc_helper::getallstr_dmg_base(owner.myplctrl.settings, base_key);
    now.reload_time = 0;
    return now;
}

bool weapon::holds_fire(const strct_obj_base& target, stealth_sight) const {
    return !target.myhealth->worth_a_shot();
}

void weapon::control() {
    if (!enemy) {
        mount->lose_target();
        // What must stand still to fire keeps its aim until it drives on.
        if (kind == weapon_kind::canon || !agent || glm::length(agent->velocity()) >= 0.1f)
            mount->rest();
    } else if (!moving()) {
        const bool carried = view && view != owner.view;
        mount->aim_at((carried ? view->self() : owner.self()).world_pose(), enemy->position());
    }
    if (drawn() && view)
        mount->pose_model(*view);
}

bool weapon::moving() const {
    return agent && glm::length(agent->velocity()) > 0.1f;
}

pose weapon::muzzle(int index) {
    if (!view || muzzles.empty())
        return owner.self().world_pose();
    mount->pose_model(*view);
    return view->anchor_pose(*muzzles[index % muzzles.size()]);
}

void weapon::book(strct_obj_base& target, int shots) {
    target.myhealth->start_tmpdmg_remover(myfunc_helper::find_damage_tmp(target.uid.mytype, str_damage) *
                                          float(shots));
}

void weapon::reload_for(float time) {
    fired_at = game_time();
    ready_at = fired_at + time;
}

void weapon::restart_reload(float time) {
    if (ready())
        return;
    const double steps_done = std::floor(game_time() - fired_at + 1e-4);
    ready_at = fired_at + steps_done + std::max(1.f, std::ceil(time));
}

float weapon::readiness() const {
    return ready() ? 1 : float((game_time() - fired_at) / (ready_at - fired_at));
}

bool weapon::drawn() const {
    return owner.myplctrl.drawn;
}

} // namespace vx
