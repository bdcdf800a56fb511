#include "core/objects/hidden.h"

#include "core/objects/health.h"
#include "core/objects/health_display.h"
#include "core/player/pl_controller.h"

namespace vx {

void hidden::show_obj(seconds time) {
    if (!client())
        return;
    // A protected object cannot be revealed, and a reveal that was running ends without hiding it again.
    if (hide_protected)
        return timer.cancel();
    show_enemy();
    myhealth().show_healthbar(time);
    if (entry().is(unit_type::airplane) || entry().is(unit_type::dron))
        timer.set(*this, time, [this] { conceal(); });
}

void hidden::protected_obj(seconds time) {
    if (dont_hide_protected)
        return;
    hide_protected = true;
    // The end of a protection shows nothing: it takes a new reveal to find the object again.
    if (myplctrl().hides_team(entry().team))
        shown.set_active(false);
    protected_timer.set(*this, time, [this] { hide_protected = false; });
}

void hidden::show_enemy() {
    hide_protected = false;
    show_self();
}

void hidden::show_self() {
    hide = false;
    if (!shown.active_self())
        shown.set_active(true);
}

void hidden::show_in_replay() {
    show_self();
    if (auto* looks = myhealth().display())
        looks->show_bar();
}

void hidden::conceal() {
    if (!myplctrl().hides_team(entry().team))
        return;
    hide = true;
    shown.set_active(false);
}

} // namespace vx
