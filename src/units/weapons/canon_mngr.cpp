/*
 * Fires a volley at the target it is given: starts the reload, books the target, then launches a
 * shell from each muzzle. The height from the module's data chooses between a direct shot and an
 * arc. Flashes and sound depend on drawn(), the shells do not.
 */
#include "units/weapons/canon_mngr.h"

#include "core/content/catalogue.h"
#include "core/objects/spawn.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/log.h"
#include "engine/world.h"
#include "units/weapons/shell.h"

namespace vx {
namespace {

// A cannon makes two turns of rate 5 in each step, which comes to 9.5.
turret::definition cannon_aiming() {
    turret::definition usual;
    usual.speed_rot = usual.speed_rot_up = usual.speed_idle = 9.5f;
    usual.angle_rot = usual.angle_rot_up = 3;
    return usual;
}

} // namespace

canon_mngr::definition::definition(blueprint& plan, const module_entry& module, std::string prefix)
    : weapon::definition(weapon_kind::canon, plan, module, std::move(prefix), cannon_aiming()),
      hieght(module.data["hieght"].number(0)) {}

void canon_mngr::show_msg_debug(std::string_view text) const {
    if (debug_mode)
        log_info(owner.world(), text);
}

void canon_mngr::fire(strct_obj_base& target) {
    reload_for(str_damage.reload_time);
    book(target);
    // Read once ahead of the loop, so all shells of a volley carry the same damage.
    const strct_power_damage volley = stored_damage();
    for (int i = 0; i < nm_shoot; ++i) {
        const pose from = muzzle(i);
        // The shell gets both the point where the target stands now and the object itself. With
        // `hieght` 0, the default, it flies direct; with 4 it flies an arc.
        fire_shell(owner.myplctrl, {.by = made_by(owner.uid),
                                    .start_pos = from.position,
                                    .target = target.position(),
                                    .target_obj = target.self(),
                                    .str_damage = volley,
                                    .direct_shoot = rules.hieght <= 0,
                                    .hieght = rules.hieght});
        if (drawn())
            play_effect(owner.world(), "muzzle_flash", from, 1.3f);
    }
    if (drawn())
        play_sound(owner.world(), "cannon", owner.position());
}

} // namespace vx
