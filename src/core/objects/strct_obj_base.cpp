/*
 * Ties an object's life to the registry: it enters on `awake` and leaves on `on_destroy`. On the
 * way out, a catalogue building or a builder vehicle also leaves a note in `lost`, from which
 * `build_rules` judges a peer's placement.
 */
#include "core/objects/strct_obj_base.h"

#include "core/myfunc_helper.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"

namespace vx {

// In this list a bare `uid` is the parameter, already moved from, so `team` and `client` read
// `this->uid`. That relies on `uid` being declared before them.
strct_obj_base::strct_obj_base(pl_controller& myplctrl, uniq_id uid, const catalogue_entry* item)
    : myplctrl(myplctrl), uid(std::move(uid)), item(item), team(team_index(this->uid.teamtag)),
      client(myfunc_helper::chk_is_client(myplctrl.match, this->uid)) {}

void strct_obj_base::awake() {
    myplctrl.all_objs.add_obj(*this);
}

void strct_obj_base::on_destroy() {
    recent_losses::loss gone{.owner = uid.owner, .position = position(), .when = myplctrl.game_time()};
    if (is(unit_type::building) && item) {
        gone.what = recent_losses::kind::building;
        gone.item = item;
        gone.abilities = abilities;
        myplctrl.lost.note(std::move(gone));
    } else if (const auto* builder = get<tractor_builder>()) {
        gone.what = recent_losses::kind::builder;
        gone.reach = myplctrl.settings.GetFloat(myfunc_helper::find_radar_range(builder->basekey), 0);
        myplctrl.lost.note(std::move(gone));
    }
    myplctrl.all_objs.remove(*this);
}

// Needs `myhealth`, which `spawn_body` sets after it has created the entry.
bool strct_obj_base::alive() const {
    return !myhealth->is_dead && !self().doomed();
}

bool strct_obj_base::built() const {
    return myconstruct && myconstruct->build;
}

} // namespace vx
