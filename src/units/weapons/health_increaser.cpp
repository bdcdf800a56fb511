#include "units/weapons/health_increaser.h"

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/chkcollide.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {

health_increaser::definition::definition(blueprint&, const module_entry& module) : base_key(module.key) {}

void health_increaser::start() {
    str_detect = myfunc_helper::find_all_detector(settings(), rules.base_key);
    str_detect.detect_heli = false;
    str_damage = myfunc_helper::getallstr_dmg_base(settings(), rules.base_key);
    invoke_repeating(1s, 2s, [this] { myview(); });
}

void health_increaser::myview() {
    // A wreck reaches nobody, and so lets go of its claims.
    const float radius = entry().alive() && self().active()
                             ? settings().GetFloat(myfunc_helper::find_range(rules.base_key), 0)
                             : 0;
    std::erase_if(str_in_radar, [&](const handle<strct_obj_base>& served) {
        if (served && chkcollide::IsColliding(position(), *served->mybox, radius))
            return false;
        if (served)
            served->myhealth->myicreaser = nullptr;
        return true;
    });
    if (radius <= 0)
        return;

    for (const auto& served : str_in_radar) {
        health& state = *served->myhealth;
        if (served->myhide->visible() && state.current_health < state.max_health && served->alive())
            play_effect(world(), "heal", {served->position()}, effect_size(*served));
        state.start_increase_health_by_increaser(
            myfunc_helper::find_damage_tmp(served->uid.mytype, str_damage));
    }

    std::vector<contact> around;
    world().space().overlap_sphere(position(), radius, layer::of_team(entry().team), around);
    for (const contact& each : around) {
        strct_obj_base& other = *strct_obj_base::of(*each.shape);
        if (&other != &entry() && other.uid.owner == myuid().owner && !other.myhealth->myicreaser &&
            chkcollide::chk_ability_can_shoot(str_detect, other)) {
            other.myhealth->myicreaser = entry();
            str_in_radar.emplace_back(other);
        }
    }
}

} // namespace vx
