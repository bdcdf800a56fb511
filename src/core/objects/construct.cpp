/*
 * Runs an object's timed work, its raising or its sale, in the single slot `work`. start() begins
 * the raising unless nothing has to be built, and finish() marks the object built, whether
 * Starter() waited out the time or fast() cut it short. Both ways to sell meet in sell(), which
 * hands over to sell_rotin() for the wait, the refund and the removal.
 */
#include "core/objects/construct.h"

#include <algorithm>

#include "core/messages.h"
#include "core/objects/building_site.h"
#include "core/objects/chkcollide.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"

namespace vx {

void construct::awake() {
    build = build_time <= 0s;
}

void construct::start() {
    if (build || work.running())
        return;
    // `chk_ch_fast_build_activated`, once, and `get_time_reduced`.
    const bool fast_build = myplctrl().all_objs.has_ability(myuid().owner, ability::fast_build);
    // A setting of 25 saves 0.25, so a 40 s construction takes 30 s. The max() below keeps a
    // setting above 100 from giving a negative time.
    const float saved = fast_build ? settings().GetFloat("ch_fast_build_time_percent", 0) / 100 : 0;
    work.restart(Starter(build_time * std::max(0.f, 1 - saved)));
}

routine construct::Starter(seconds time) {
    show_site(true, time);
    co_await wait(time);
    finish();
}

void construct::fast() {
    work.stop();
    finish();
}

// A fast construction ends here too, with its sound.
void construct::finish() {
    build = true;
    if (site)
        site->clear_away();
    if (!client()) {
        myplctrl().panel.reinitilize();
        play_sound(world(), "built");
    }
}

void construct::start_sell() {
    sell(myuid().owner);
}

void construct::enemy_sell(const std::string& seller) {
    if (protected_anti_sell) // `effect_antihack`
        show_aura(entry(), "shield", 3s);
    else
        sell(seller);
}

void construct::sell(const std::string& seller) {
    if (!build || !entry().alive())
        return;
    // Cleared before the wait, so that a second call stops at the check above and the refund is
    // paid once.
    build = false;
    being_sold = true;
    if (!client())
        myplctrl().panel.clear();
    work.restart(sell_rotin(seller));
}

// It takes as long as the construction, and fast building does not shorten it. An enemy's sale
// (`enemy_sell_rotin`) pays the seller.
routine construct::sell_rotin(std::string seller) {
    if (build_time > 0s)
        show_site(false, build_time);
    co_await wait(build_time);
    // An object that died during the wait pays nothing.
    if (!entry().alive())
        co_return;

    // Whole units only: a cost of 325 pays 162.
    myplctrl().pay(seller, int(settings().GetFloat(key_cost, 0)) / 2);
    if (!client())
        myplctrl().sell_reinitilize();
    myplctrl().on_building_gone();
    self().send(msg::dead{});
    self().destroy();
}

void construct::show_site(bool rising, seconds time) {
    // In a world that is not drawn `site` stays null, hence the check in finish().
    if (myplctrl().drawn)
        site = myhide().model().create_child("site").add<building_site>(entry(), rising, time);
}

bool construct::chk_obj_near() const {
    const strct_obj_base& me = entry();
    for (const strct_obj_base* each : myplctrl().all_objs.all())
        if (each != &me && each->uid.owner == me.uid.owner && each->uid.id != me.uid.id &&
            !each->is(unit_type::navy) && chkcollide::AreBoxesColliding(*me.mybox, *each->mybox))
            return true;
    return false;
}

} // namespace vx
