/*
 * Runs a site whose cards launch missiles, with at most one satellite card before them. The
 * definition fills `cards` and `all_missiles` in step, so a card's number indexes both, and a slot
 * without a missile is the satellite's. In play, `serverdata` stops a card whose stock is spent,
 * `accepts` checks its points, and `carry_out` starts the cool-downs, takes from the stock and
 * starts routines. Those make the missiles and show the rockets leaving, each on its own clock,
 * long after `carry_out` has returned.
 */
#include "buildings/missile/missile_site.h"

#include "buildings/missile/launch_pads.h"
#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/skin_mngr.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/weapons/impact.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

using aim = launch_schedule::aim;

std::string circle_key(const catalogue_entry& missile) {
    return missile.base_key + "_circle_lunch";
}

card_definition card_for(const blueprint& plan, const catalogue_entry& missile,
                         const launch_schedule& schedule) {
    card_definition card = card_template(plan, schedule.cruise ? "cruise_missile" : "ballistic_missile");
    card.name = missile.name;
    card.picture = missile.model;
    card.key_cost = missile.cost_key;
    // When every missile strikes the target, the ring is sized by the damage radius; with drawn
    // points, it is the circle that holds them.
    card.key_size_action = schedule.points == aim::target
                               ? myfunc_helper::find_radius_damage(missile.base_key)
                               : circle_key(missile);
    if (schedule.points == aim::card_points) {
        card.must_select_random_point = true;
        card.nm_random_point = schedule.count;
        card.key_circle_random_point = circle_key(missile);
    }
    return card;
}

// The launcher's own flag: the built-in value of the missile's "_is_unlimited", which a server's settings
// may change where this does not.
bool stated_unlimited(const catalogue& items, const catalogue_entry& missile) {
    const int at = items.find_setting(missile.base_key + "_is_unlimited");
    if (at < 0)
        return false;
    const setting_value& value = items.settings()[at].value;
    // The value may be stored as a number or as a flag. A number counts only when it is exactly 1,
    // so 2 is not unlimited, and neither is a value of another type.
    if (const int* number = std::get_if<int>(&value))
        return *number == 1;
    const bool* flag = std::get_if<bool>(&value);
    return flag && *flag;
}

} // namespace

missile_site::definition::definition(blueprint& plan) : card_building::definition(plan) {
    const data_node& data = plan.item.data;
    satellite_key = data["satellite_key"].text("");
    // The base class has already read the listed cards. The satellite must be alone among them, so
    // that it gets number 0 and the missiles follow.
    if (cards.size() != (satellite_key.empty() ? 0u : 1u))
        data["cards"].fail("a missile site lists its satellite card alone");
    // Gives the satellite its slot without a missile, which keeps the two lists the same length
    // before the loop adds to both.
    all_missiles.resize(cards.size());
    if (!satellite_key.empty() && !plan.models.has(satellite_carrier = data["satellite_carrier"].text()))
        data["satellite_carrier"].fail("there is no such model");

    for (const auto* missile : plan.item.products_of(entry_kind::missile)) {
        const launch_schedule schedule(missile->data["launch"].over(data["launch"]));
        cards.push_back(card_for(plan, *missile, schedule));
        all_missiles.push_back({missile, schedule, stated_unlimited(plan.items, *missile)});
        plan.needs_anchor(schedule.cruise ? "rail_muzzle0" : "launch0");
    }
    if (data["missiles_need"])
        missiles_need = &plan.items.referenced(data["missiles_need"]);
    rage_chimical = data["rage_chimical"].text("");
    slow_card = data["slow_card"].integer(slow_card);
    light_card = data["light_card"].integer(light_card);
    launch_clears_ready = data["launch_clears_ready"].flag(launch_clears_ready);
    // A negative `slow_card` is allowed and means that there is none, but `light_card` must name a
    // real card. With three cards the highest number is 2; a site with no cards fails here too.
    if (std::max(slow_card, light_card) >= int(cards.size()) || light_card < 0)
        data.fail("names a card that it does not have");
}

// `set_first_time_missile`: the slow card cools from the site's creation, on every copy.
void missile_site::on_created() {
    get<skin_mngr>()->list_sub_item_skin = entry().item->products_of(entry_kind::missile);
    if (rules.slow_card >= 0)
        cool_down(rules.slow_card, allcard[rules.slow_card].period_time);
}

// No value means that nothing is counted: the missile is unlimited, or this copy is a client. Zero
// means spent, and a negative setting is read as zero. Callers compare with 0, which an absent
// value never equals.
std::optional<int> missile_site::stock_of(const catalogue_entry& missile) const {
    if (client() || myfunc_helper::find_missile_unlimited(settings(), missile.base_key))
        return std::nullopt;
    return std::max(0, settings().GetInt(missile.stock_key, 0));
}

bool missile_site::stocked(int nm_card) const {
    const auto* missile = rules.all_missiles[nm_card].missile;
    if (!missile)
        return true;
    const bool lacks_need =
        rules.missiles_need && !myplctrl().all_objs.has_built(myuid().owner, *rules.missiles_need);
    return !lacks_need && stock_of(*missile) != 0;
}

// Unlike `stocked`, this makes no exception for a client, and it goes by the flag recorded at load
// instead of the match's current setting.
bool missile_site::stocked_by_record(int nm_card) const {
    const slot& launcher = rules.all_missiles[nm_card];
    if (!launcher.missile)
        return true;
    const bool lacks_need =
        rules.missiles_need && !myplctrl().all_objs.has_built(myuid().owner, *rules.missiles_need);
    return !lacks_need && (launcher.is_unlimited || settings().GetInt(launcher.missile->stock_key, 0) >= 1);
}

// A spent card stays not ready until the site's next launch cools its cards again.
std::vector<card_face> missile_site::card_row() {
    auto row = card_faces();
    for (const auto& face : row)
        if (const auto* missile = rules.all_missiles[face.nmcard].missile; missile && stock_of(*missile) == 0)
            allcard[face.nmcard].canuse = false;
    return row;
}

// The satellite card first, as `set_satelite_card` puts it, then the missiles (`set_missile_cards`).
std::vector<card_face> missile_site::card_faces() {
    const bool lacks_need =
        rules.missiles_need && !myplctrl().all_objs.has_built(myuid().owner, *rules.missiles_need);
    auto row = card_building::card_row();
    for (auto& face : row) {
        const auto* missile = rules.all_missiles[face.nmcard].missile;
        if (!missile)
            continue;
        const auto stock = stock_of(*missile);
        face.txt_count_missile = stock ? std::to_string(*stock) : "∞";
        // Without its prerequisite a card counts no cool-down down: at the end of one it would be usable.
        if (stock == 0 || lacks_need) {
            face.choosed = true;
            face.remain_time = 0;
        }
        if (lacks_need) {
            // The text is Persian for "has a prerequisite". It replaces the timer, and the cost is
            // blanked, even when there is stock left.
            face.txt_timer = "پیش نیاز دارد";
            face.txt_cost = "";
        }
    }
    return row;
}

// Another site may have fired the last one since this card was drawn.
void missile_site::serverdata(strct_card card) {
    // The range is tested before the slot is read. Sales, cards that would not be taken and
    // numbers out of range all leave this null and go on to the base class.
    const auto* missile =
        !card.sell && would_take(card) && std::size_t(card.nm_card) < rules.all_missiles.size()
            ? rules.all_missiles[card.nm_card].missile
            : nullptr;
    // Nothing is passed on for a spent missile; the cards are only checked again. On a client the
    // stock has no value, so the card goes through.
    if (missile && stock_of(*missile) == 0)
        return chk_card();
    card_building::serverdata(std::move(card));
}

bool missile_site::accepts(const strct_card& card) const {
    // A number beyond the list is let through here, and `carry_out` ignores it.
    if (std::size_t(card.nm_card) >= rules.all_missiles.size())
        return true;
    const launch_schedule& schedule = rules.all_missiles[card.nm_card].schedule;
    // `spawn_missiles` reads one point for each missile, so a salvo of 5 with 4 points would read
    // past the end. Extra points do no harm.
    return schedule.points != aim::card_points || int(card.listpoint.size()) >= schedule.count;
}

// The actions of every site (`action0`, `Action1`, `Action2`...), told apart by the missile's schedule.
void missile_site::carry_out(const strct_card& card) {
    if (std::size_t(card.nm_card) >= rules.all_missiles.size())
        return;
    // The routines started below keep this reference across their waits, so the slots in `rules`
    // must stay in place while they run.
    const slot& from = rules.all_missiles[card.nm_card];
    // The satellite cools only the owner's cards; every copy cools after a missile.
    if (from.missile || !client())
        cool_after(card.nm_card);
    if (!from.missile)
        return launch_satellite();

    // This asks whether the stock is counted, not whether it is above zero. Unlimited missiles and
    // clients have no value, so nothing is taken.
    if (stock_of(*from.missile))
        myplctrl().reduce_safe_missile(from.missile->stock_key);
    // A salvo counts as one shot, here. Separate launches are counted one by one in
    // `spawn_missiles`, so three of them add 3.
    if (!from.schedule.separate_launches)
        add_missile_nm();
    if (from.schedule.cruise) {
        run(spawn_missile_cruse(from, card));
    } else {
        run(spawn_missiles(from, card));
        run(show_launches(from));
    }
}

// Cruise and ballistic cards cool as two groups.
void missile_site::cool_after(int nm_card) {
    // Firing the slow card cools the others only for the light card's period, while the slow card
    // keeps its own. With 120 s for slow and 30 s for light, either launch leaves the slow card at
    // 120 and the others of its group at 30.
    const float period = allcard[nm_card == rules.slow_card ? rules.light_card : nm_card].period_time;
    if (rules.launch_clears_ready)
        can_use = false;
    for (int each = 0; each < int(allcard.size()); ++each)
        if (rules.all_missiles[each].schedule.cruise == rules.all_missiles[nm_card].schedule.cruise)
            cool_down(each, each == rules.slow_card ? allcard[each].period_time : period);
}

// Made at the first launch, so a site that never fires carries none.
launch_pads& missile_site::pads() {
    auto* made = get<launch_pads>();
    return made ? *made : self().add<launch_pads>();
}

void missile_site::launch_satellite() {
    for (const auto& start : myplctrl().map.definition().starts)
        shower_obj(myplctrl(), myuid(), start.flag, rules.satellite_key);
    pads().lift_off(rules.satellite_carrier, 0);
    show_card();
}

void missile_site::add_missile_nm() {
    // The owner may no longer be found in the match, and then the shot goes uncounted.
    if (auto* owner = myplctrl().match.find_player(myuid().owner))
        ++owner->nm_shoot_missile;
}

// `spawn_missile`, `spawn_missile_khooshe` and `spawn_missilebaran`: one missile or a salvo.
routine missile_site::spawn_missiles(const slot& from, strct_card card) {
    const launch_schedule& schedule = from.schedule;
    // Filling the list lets the loop read a point for each missile in both cases. The card is this
    // routine's own copy, so changing it affects nobody else.
    if (schedule.points == aim::target)
        card.listpoint.assign(schedule.count, card.target_pos);

    // Counted from the card, so that rounding to whole steps does not add up.
    const double began = game_time();
    // With `first` 5 s and `interval` 2 s, the third missile is due at 5 + 2 × 2 = 9 s; at 7.02 s
    // the wait is 1.98 s. Separate launches use this only for their first missile, then wait the
    // real interval.
    for (int i = 0; i < schedule.count; ++i) {
        if (schedule.separate_launches && i > 0)
            co_await wait_real(schedule.interval);
        else if (const seconds left = schedule.first + schedule.interval * i - seconds(game_time() - began);
                 left > 0s)
            co_await wait(left);

        auto flight = falling_missile(myplctrl(), *from.missile, myuid(), card.listpoint[i]);
        // With hang times 0 and 1 and four missiles, they hang 0, 1, 1 and 1 s.
        flight.delay_time = schedule.hang[std::min<std::size_t>(i, schedule.hang.size() - 1)];
        // Asked anew for each missile, so a rage that starts or ends during a salvo changes only
        // the missiles still to come.
        if (myplctrl().all_objs.has_ability(myuid().owner, ability::rage))
            flight.chimical = rules.rage_chimical;
        launch(std::move(flight), schedule.skinned);
        if (schedule.separate_launches)
            add_missile_nm();
    }
}

// The launcher's model of the slot (`show_model_missiles`) and the launch sound (`playsnd_missile`).
routine missile_site::show_launches(const slot& from) {
    // Puts the right kind on a stand before the wait for `lift_off`; for a silo this does nothing.
    pads().load(from.missile->model, from.missile->number);
    co_await wait(from.schedule.lift_off);
    for (int i = 0; i < from.schedule.count; ++i) {
        // Each separate launch is heard; the rest of a card's salvo sounds once.
        const bool heard = i == 0 || from.schedule.separate_launches;
        // The pad number may run past the last pad, as pads are counted round: from number 2 on a
        // site with four, the fourth rocket leaves pad 5 % 4 = 1.
        pads().lift_off(from.missile->model, from.missile->number + i, heard);
        if (from.schedule.separate_launches)
            co_await wait_real(from.schedule.interval);
        else
            co_await wait(from.schedule.interval);
    }
}

routine missile_site::spawn_missile_cruse(const slot& from, strct_card card) {
    const launch_schedule& schedule = from.schedule;
    // Nothing that nobody owns is followed.
    const auto* target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    if (target && target->uid.owner.empty())
        target = nullptr;
    const auto rails = entry().view->model().anchor_series("rail_muzzle");
    std::vector<handle<object>> flight_of;
    // The rails decide how many missiles fly; the schedule's `count` plays no part here. All are
    // made at once and held back by their delay, the third by `first` plus two intervals.
    for (int i = 0; i < int(rails.size()); ++i) {
        auto flight = falling_missile(myplctrl(), *from.missile, myuid(), card.target_pos);
        flight.start = self().world_pose() * rails[i]->rest;
        flight.obj_follower = target ? &target->self() : nullptr;
        flight.delay_time = schedule.first + schedule.interval * i;
        flight.is_cruse_missile = true;
        flight.rot_speed = 0;
        // With `first` 5 s and `interval` 1 s, the third missile stays unseen for 7 + 2 + 8 to 11,
        // so 17 to 20 s.
        const seconds unseen = flight.delay_time + seconds(i + world().cosmetic.range(8, 11));

        object& missile = launch(std::move(flight));
        // So that it does not give a hidden site away.
        if (!myhide().visible())
            missile.get<missile_move>()->hide_missile(unseen);
        flight_of.emplace_back(missile);
        on_rails.emplace_back(missile);
    }

    // These waits repeat the delays given above, so smoke and sound come as each missile leaves
    // its rail.
    co_await wait(schedule.first);
    for (const auto& missile : flight_of) {
        // Once it has left, a missile no longer depends on the site, so it must be off this list
        // before `on_dead` can run. A handle whose missile has gone is dropped too.
        std::erase(on_rails, missile);
        if (missile && myhide().visible())
            play_effect(world(), "launch_smoke", missile->world_pose(), 1.2f);
        // Heard on every copy, as the ballistic launches are.
        play_sound(world(), "missile_launch", position());
        co_await wait(schedule.interval);
    }
}

object& missile_site::launch(missile_flight flight, bool skinned) {
    object& missile = launch_missile(myplctrl(), std::move(flight)).self();
    // The missile must be complete before it is dressed, as the skin goes on the object that
    // `launch_missile` made.
    if (skinned)
        get<skin_mngr>()->dress(*missile.get<strct_obj_base>());
    return missile;
}

// Missiles still waiting on the rails go down with the site; those already flying are off the list
// and carry on.
void missile_site::on_dead() {
    for (const auto& missile : on_rails)
        if (missile)
            missile->destroy();
}

} // namespace vx
