/*
 * Runs a repeating check that either finds enemies for the site's weapon or shields nearby income
 * buildings. A site with one weapon starts on creation, while one with cards waits for
 * carry_out(); both go through take_up(), which sets the active mode and the ranges that later
 * steps read. There is a single check loop, and a purchase or an interception period changes its
 * pace by restarting it.
 */
#include "buildings/antiair/anti_air_site.h"

#include "buildings/oil/production.h"
#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"
#include "engine/world.h"
#include "units/weapons/armament.h"

namespace vx {
namespace {

constexpr seconds scan_period = 0.5s, intercept_period = 0.3s, shield_period = 5s;

} // namespace

anti_air_site::definition::definition(blueprint& plan)
    : card_building::definition(plan), first_scan(plan.item.data["first_scan"].number(3)) {
    // A single weapon must come without cards, and three weapons need exactly three cards, because
    // a card's number is used as the index of its mode.
    const std::size_t modes = plan.item.anti_air.size();
    if (modes == 0 || cards.size() != (modes > 1 ? modes : 0))
        plan.item.data.fail("needs one weapon, or a card for each of several");
}

void anti_air_site::on_created() {
    weapons = get<armament>();
    if (active)
        return;
    if (!rules.cards.empty())
        return weapons->keep_only({});
    take_up(entry().item->anti_air.front());
    start_chk_anti_air(rules.first_scan, scan_period);
}

void anti_air_site::take_up(const module_entry& mode) {
    active = &mode;
    radar_range = settings().GetFloat(myfunc_helper::find_radar_range(mode.key), 0);
    range = settings().GetFloat(myfunc_helper::find_range(mode.key), 0);
}

std::vector<card_face> anti_air_site::card_row() {
    auto row = card_building::card_row();
    if (!active || row.empty())
        return row;
    // The offset of active within anti_air is the mode's index, which is also that of its card.
    card_face bought = row[active - entry().item->anti_air.data()];
    bought.choosed = true;
    return {bought};
}

// A mode card (`action0` to `action3`): the mode's model (`choose_model`), then its scan (`initializing`).
void anti_air_site::carry_out(const strct_card& card) {
    take_up(entry().item->anti_air[card.nm_card]);
    model_view& view = *entry().view;
    // Read before set_model() and put back afterwards, so the new model wears the skin of the old
    // one.
    const skin worn = view.skin;
    view.set_model(world().service<model_library>().get(rules.cards[card.nm_card].picture));
    view.skin = worn;

    get<armament>()->keep_only(active->key);
    set_cirlce();
    if (is_shield()) {
        protoction_for_anti_hack();
        start_chk_anti_air(1s, shield_period);
    } else {
        start_chk_anti_air(0s, scan_period);
    }
}

bool anti_air_site::is_shield() const {
    return active->word == "shield";
}

// The period runs as `enum_hit_balestic` does; each switch costs a second without a scan.
void anti_air_site::start_time_hit_balestic() {
    start_chk_anti_air(1s, intercept_period);
    intercept.set(*this, seconds(settings().GetFloat("is_information_hit_balestic_time", 0)),
                  [this] { start_chk_anti_air(1s, scan_period); });
}

void anti_air_site::start_chk_anti_air(seconds first, seconds period) {
    if (active)
        coroutine_antiair.restart(ChkCoroutine(first, period));
}

// Every scan routine: `ChkCoroutine`, `ChkCoroutine_anti_air` and `ChkCoroutine_anti_hack`, and the
// Israeli `ChkCoroutine_normal` and `ChkCoroutine_balestic`.
routine anti_air_site::ChkCoroutine(seconds first, seconds period) {
    // With a first wait of 3 s and a period of 0.5 s, checks fall at 3.0, 3.5 and 4.0 s. The loop
    // keeps turning while the site is unbuilt, so checking begins by itself on the first turn
    // after completion.
    for (co_await wait(first);; co_await wait(period))
        if (entry().built())
            chk();
}

void anti_air_site::chk() {
    if (disable_period)
        return weapons->forget_targets();
    if (is_shield())
        return protoction_for_anti_hack();

    scan_for_enemies(entry(), radar_range, contacts);
    if (contacts.empty())
        return;
    // Contacts are revealed only where the site's team is the match's own team, and missiles are
    // left out.
    if (entry().team == team_index(myplctrl().match.team_tag))
        for (const contact& each : contacts)
            if (auto& found = *strct_obj_base::of(*each.shape); !found.is(unit_type::missile))
                found.myhide->show_obj(10s);

    // Once learnt, this outlasts the building that taught it.
    if (myplctrl().all_objs.has_ability(myuid().owner, ability::dron_avaible))
        weapons->weapons().front()->str_detect.detect_dron = true;
    // Refreshed before each offer, so the sight closes to missiles again once the interception
    // time has run out.
    weapons->launcher_sight.missile = can_hit_balestic();
    // `ProcessObject` for each contact, nearest first.
    weapons->offer_contacts(nullptr, contacts);
}

// AntiHack records the first shield to reach a building, and claimed buildings are skipped, so the
// effect is not replayed on every pass. Repeating the pass covers income buildings that are added
// later.
void anti_air_site::protoction_for_anti_hack() {
    for (auto* building : myplctrl().all_objs.buildings_of(myuid().owner, building_role::production)) {
        production& income = *building->get<production>();
        if (income.AntiHack || !chkcollide::IsColliding(position(), *building->mybox, range))
            continue;
        income.AntiHack = self();
        if (!client())
            income.effect_antihack();
        set_cirlce();
    }
}

void anti_air_site::set_cirlce() {
    if (!circle && !client() && active)
        circle = show_range(entry(), range);
}

void anti_air_site::on_dead() {
    // Both must stop: the intercept callback would otherwise start the loop again after death.
    coroutine_antiair.stop();
    intercept.cancel();
}

} // namespace vx
