/*
 * Runs a repeating pass that first adds newcomers to a list kept between passes, then settles who
 * serves each listed object. The claim is the aura's id, stored on the served object's health, so
 * several auras coordinate through it without knowing each other. An object claimed by another
 * aura stays listed and can be taken over once that claim is released.
 */
#include "units/weapons/health_increaser.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/chkcollide.h"
#include "core/objects/health.h"
#include "core/safe_calculator.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {

health_increaser::definition::definition(blueprint&, const module_entry& module) : base_key(module.key) {}

void health_increaser::start() {
    str_detect = myfunc_helper::find_all_detector(settings(), rules.base_key);
    // Overrides the settings, so helicopters are never served whatever the key says.
    str_detect.detect_heli = false;
    str_damage = myfunc_helper::getallstr_dmg_base(settings(), rules.base_key);
    invoke_repeating(1s, 2s, [this] { myview(); });
}

void health_increaser::myview() {
    // A wreck repairs nothing. Its claims stay, as those of a destroyed aura do.
    if (!entry().alive())
        return;
    // Read afresh in each pass, unlike the detector and the healing amounts.
    const float radius = settings().GetFloat(myfunc_helper::find_range(rules.base_key), 0);
    const auto within = [&](const strct_obj_base& other) {
        return chkcollide::IsColliding(position(), *other.mybox, radius);
    };

    std::vector<contact> around;
    if (radius > 0)
        world().space().overlap_sphere(position(), radius, layer::of_team(entry().team), around,
                                       space::order::nearest_first);
    for (const contact& each : around) {
        strct_obj_base& other = *strct_obj_base::of(*each.shape);
        // The layer covers the whole team, so the owner test is what leaves out allies. The search
        // keeps an object from being listed twice.
        if (other.uid.owner == myuid().owner && &other != &entry() && within(other) &&
            chkcollide::chk_ability_can_shoot(str_detect, other) &&
            std::ranges::find(str_in_radar, handle<strct_obj_base>(other)) == str_in_radar.end())
            str_in_radar.emplace_back(other);
    }

    const std::string& mine = myuid().id;
    // Walks a copy, because the loop erases from the list itself.
    for (const auto& served : std::vector(str_in_radar)) {
        if (!served)
            continue;
        auto& claim = served->myhealth->myicreaser;
        if (!within(*served)) {
            std::erase(str_in_radar, served);
            // Releases only its own claim; another aura's must stand.
            if (claim == mine)
                claim.reset();
        } else if (!claim) {
            // Claimed now, healed from the next pass on.
            claim = mine;
        } else if (claim == mine && myfunc_helper::detects(served->uid.mytype, str_detect)) {
            served->myhealth->start_increase_health_by_increaser(
                myfunc_helper::find_damage_tmp(served->uid.mytype, str_damage));
        }
    }
}

} // namespace vx
