/*
 * Holds the helpers that flying units share: spawning in the maker's skin, a smoothed turn, and
 * uncovering the ground.
 */
#include "units/air/air_unit.h"

#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "units/weapons/impact.h"

namespace vx {

strct_obj_base& spawn_air_unit(strct_obj_base& maker, const catalogue_entry& item, std::string id,
                               const pose& at) {
    auto& made = spawn(maker.myplctrl, item, made_by(maker.uid, std::move(id)), at);
    if (const auto* skins = maker.get<skin_mngr>())
        skins->dress(made);
    return made;
}

quat turn_toward(quat from, quat to, float rate) {
    // With rate 3 and a step of 0.02 s it covers 6% of the remaining angle; the cap prevents
    // overshooting on long steps.
    return normalized(glm::slerp(from, to, std::min(1.f, rate * step_time)));
}

void reveal_below(strct_obj_base& by, vec3 at, float radius, seconds time) {
    shower_obj(by.myplctrl, by.uid, at, radius, time, false);
    if (!by.myplctrl.hides_team(by.team))
        play_effect(by.world(), "reveal_pulse", {flat(at)}, radius);
}

} // namespace vx
