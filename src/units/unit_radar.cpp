/*
 * Turns a scan into a contact list plus the side effects of being seen, and draws a ring for the
 * same range. The range is read once, at construction, so scan and ring agree for the unit's life.
 * The scan fills a member list, and callers get a view of that list rather than a copy.
 */
#include "units/unit_radar.h"

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/shapes.h"
#include "units/weapons/armament.h"

namespace vx {

// `owner` in these initialisers is the parameter, so radar_range may use it although it is set
// before the member. A missing setting gives 0, which finds nothing.
unit_radar::unit_radar(strct_obj_base& owner, reveal manner)
    : radar_range(owner.myplctrl.settings.GetFloat(myfunc_helper::find_radar_range(owner.item->base_key), 0)),
      owner(owner), manner(manner), my_ai(owner.myplctrl.computer_player(owner.uid.owner)) {}

std::span<const contact> unit_radar::radar_view() {
    scan_for_enemies(owner, radar_range, contacts);
    if (contacts.empty())
        return {};

    const bool on_local_team = owner.uid.teamtag == owner.myplctrl.match.team_tag;
    auto* commander = my_ai ? my_ai->get<receiver<msg::add_enemy_founded>>() : nullptr;
    for (const contact& each : contacts) {
        strct_obj_base& enemy = *strct_obj_base::of(*each.shape);
        // Skips the effects only; the missile stays in the returned list.
        if (enemy.is(unit_type::missile))
            continue;
        enemy.myhide->hide_protected = enemy.myhealth->super_shield = false;
        if (manner == reveal::for_good)
            myfunc_helper::show_enemy(&enemy);
        else if (on_local_team)
            enemy.myhide->show_obj(10s);
        if (commander)
            commander->receive({enemy});
    }
    return contacts;
}

void unit_radar::show_ring(bool on) {
    if (on && !created_radar) {
        created_radar = owner.self().create_child("range ring");
        auto& ring = created_radar->add<DrawRadiusAroundTurret>();
        ring.line = &created_radar->add<line_view>();
        ring.line->tint = rgb(0xffffff, 0.6f);
        ring.xRadius = ring.yRadius = radar_range;
        ring.width = 0.25f;
    }
    if (created_radar)
        created_radar->set_active(on);
    // The ring surely exists here, since a first call with `on` creates it above.
    if (on)
        created_radar->set_position(flat(owner.position()) +
                                    axis::up * (owner.is(unit_type::navy) ? 0.6f : 0.5f));
}

} // namespace vx
