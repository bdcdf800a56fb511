/*
 * Runs one timed perk: the deadline holds its state, and the owner's buildings merely show it.
 */
#include "core/player/data_saver_country.h"

#include "core/objects/health.h"
#include "core/objects/health_display.h"
#include "core/player/pl_controller.h"

namespace vx {

void data_saver_country::add_rage() {
    show_rage(true);
    court_rage.set(*this, 30s, [this] { show_rage(false); });
}

void data_saver_country::show_rage(bool on) {
    for (auto* building : pl_controller::of(world()).all_objs.buildings_of(owner))
        if (auto* looks = building->myhealth->display())
            looks->show_rage(on);
}

} // namespace vx
