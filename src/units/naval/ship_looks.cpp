/*
 * Start places the wake on the ship's model and fills the list of gauges, each a bar paired with a
 * function that gives its fill. Every update calls those functions and writes the results into the
 * bars. What a ship carries is looked at in start alone, so a later change of weapons adds or
 * removes no panel.
 */
#include "units/naval/ship_looks.h"

#include <algorithm>

#include "core/objects/health.h"
#include "core/objects/health_display.h"
#include "core/objects/hidden.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/graphics/shapes.h"
#include "engine/navigation/navigation.h"
#include "units/naval/tanker_cycle.h"
#include "units/weapons/armament.h"
#include "units/weapons/luncher_mngr.h"

namespace vx {

void ship_looks::start() {
    if (!entry().view)
        return;
    const model& shape = entry().view->model();
    object& shown = myhide().model();
    // The wake grows with the hull within limits: a half width of 1.3 gives 1, one of 0.65 gives
    // 0.5 and is raised to 0.7.
    if (const auto* stern = shape.find_anchor("wake"))
        shown.add<effect_emitter>("wake", stern->rest.position,
                                  std::clamp(shape.bounds.half_size.x / 1.3f, 0.7f, 2.f));

    // The load step works out percent_oil before it caps the load, so the value can pass 1 and is
    // clamped here.
    if (const auto* tanker = get<tanker_cycle>())
        add_gauge(rgb(0xffc23a), [tanker] { return std::clamp(tanker->percent_oil, 0.f, 1.f); });
    const auto* arms = get<armament>();
    if (!arms)
        return;
    // The cannons, the missiles and torpedoes against ships, the missiles against the land: a panel for each
    // kind present, which stays full.
    bool canon = false, navy = false, ground = false;
    for (const auto& each : arms->weapons())
        if (each->kind == weapon_kind::canon) {
            canon = true;
        } else if (each->kind == weapon_kind::luncher) {
            // A torpedo launcher counts against ships whatever its detection flags say, and never
            // against the land.
            const bool torpedo = static_cast<const luncher_mngr&>(*each).rules.ajdar_mode;
            const strct_detect_unit& aims = each->str_detect;
            navy = navy || torpedo || aims.detect_navy;
            ground = ground || (!torpedo && (aims.detect_gunit || aims.detect_building));
        }
    const auto full = [] { return 1.f; };
    if (canon)
        add_gauge(rgb(0xe8e2d0), full);
    if (navy)
        add_gauge(rgb(0x5cc0ff), full);
    if (ground)
        add_gauge(rgb(0x9be36b), full);
}

void ship_looks::add_gauge(color tint, std::function<float()> fill) {
    gauges.push_back({&myhealth().display()->add_bar(tint), std::move(fill)});
}

void ship_looks::update(float) {
    for (auto& each : gauges)
        each.bar->fill = each.fill();
}

} // namespace vx
