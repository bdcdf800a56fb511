/*
 * Reaches the match's settings through the player controller, for any component.
 */
#include "core/objects/match_component.h"

#include "core/player/pl_controller.h"

namespace vx {

safeCalculator& match_component::settings() const {
    return myplctrl().settings;
}

} // namespace vx
