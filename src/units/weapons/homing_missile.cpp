/*
 * Moves along its heading each update, then either bursts near the target or turns towards it.
 */
#include "units/weapons/homing_missile.h"

#include "engine/graphics/effects.h"
#include "engine/log.h"

namespace vx {

void HomingMissile::update(float dt) {
    if (!target)
        return log_error(world(), enterTagPls);
    // Worked out before the move but applied after it. At the default rate a 0.02 s frame allows
    // 20 radians, so it faces the target at once.
    const quat turned = rotate_towards(self().rotation(), look_rotation(target->position() - position()),
                                       glm::degrees(rotationSpeed * dt));
    self().set_position(position() + self().forward() * speed * dt);
    if (glm::distance(position(), target->position()) < focusDistance) {
        isLookingAtObject = false;
        play_effect(world(), explode_prafab, {position()});
        self().destroy();
    }
    if (isLookingAtObject)
        self().set_rotation(turned);
}

} // namespace vx
