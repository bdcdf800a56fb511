#include "buildings/card_building.h"

#include <algorithm>

#include "core/objects/blueprint.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/objects/skin_mngr.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"

namespace vx {

using scope = card_policy::scope;
using shortage = card_policy::shortage;

card_building::definition::definition(blueprint& plan)
    : policy(plan.item.data["policy"]), cards(read_cards(plan)) {}

void card_building::awake() {
    if (const std::string& basekey_card = entry().item->basekey_card; !basekey_card.empty())
        settings().set_card_time(allcard, basekey_card);
}

void card_building::start() {
    on_created();
    // A building without a deck of its own may still send up helicopters and drones.
    if (auto& dressed = get<skin_mngr>()->list_sub_item_skin; dressed.empty())
        for (const catalogue_entry* made : entry().item->products)
            if (made->kind == entry_kind::helicopter || made->kind == entry_kind::drone)
                dressed.push_back(made);
    if (client())
        return;
    if (frame.policy.chk_mat)
        get<skin_mngr>()->check();
    myhealth().show_healthbar();
    myplctrl().panel.reinitilize();
}

std::vector<card_face> card_building::card_row() {
    std::vector<card_face> row;
    for (int i = 0; i < int(frame.cards.size()); ++i)
        row.push_back(face_of(i));
    return row;
}

card_face card_building::face_of(int nm_card) {
    return face_of(frame.cards[nm_card], nm_card);
}

card_face card_building::face_of(const card_definition& card, int nm_card) {
    card_face face = card_holder::face_of(card, nm_card);
    face.choosed = !allcard[nm_card].canuse;
    face.remain_time = allcard[nm_card].remain_time;
    return face;
}

void card_building::serverdata(strct_card card) {
    if (client() || !disable_period || frame.policy.sends_while_disabled)
        return card_holder::serverdata(std::move(card));
    myplctrl().panel.clear();
}

bool card_building::guarded(const strct_card& card) const {
    const bool stray = std::size_t(card.nm_card) >= allcard.size();
    if ((stray && !frame.policy.pays_for_any_number) || guard_closed(card))
        return true;
    // A number without a card has a guard of its own where each card has one.
    if (stray && frame.policy.guard == scope::card)
        return !stray_open;
    switch (frame.policy.guard) {
    case scope::none:
        return false;
    case scope::building:
        return !protect_multi_use;
    case scope::card:
        break;
    }
    return !allcard[card.nm_card].canuseforce;
}

bool card_building::would_take(const strct_card& card) const {
    return !guarded(card) && accepts(card);
}

void card_building::recivedata(const strct_card& card) {
    const card_policy& policy = frame.policy;
    if (card.sell) {
        entry().myconstruct->start_sell();
        return handled(card);
    }
    // A second delivery is dropped without a trace; what the kind refuses shows the row as it now stands.
    if (guarded(card))
        return;
    if (!accepts(card)) {
        if (policy.opens_row_after_refusal)
            show_card();
        else if (policy.redraws_after_refusal)
            chk_card();
        return;
    }
    if (!pay_for(card, policy.when_short == shortage::log_and_stop) &&
        policy.when_short != shortage::carry_out)
        return;
    // The paid card shows at once; the action then changes what it shows.
    if (policy.opens_row_after_card)
        show_card();

    carry_out(card);
    if (!policy.action_closes_guard && std::size_t(card.nm_card) < allcard.size())
        start_timer_canuseforce(card.nm_card);
    else if (!policy.action_closes_guard && policy.guard != scope::none)
        stray_guard.restart(timer_stray_guard());
    if (policy.opens_row_after_card)
        show_card();
    else
        chk_card();
    handled(card);
}

// Only a card carried out on its owner's own copy brings a fast card home; a refused one returns before.
void card_building::handled(const strct_card& card) {
    if (card.owner == myplctrl().match.mynetid)
        myplctrl().panel.card_handled(entry());
}

void card_building::start_timer(int nm_card) {
    const float period = allcard[nm_card].period_time;
    if (frame.policy.cooldown == scope::card)
        cool_down(nm_card, period);
    if (frame.policy.cooldown != scope::building)
        return;
    can_use = false;
    for (int each = 0; each < int(allcard.size()); ++each)
        if (!locked(each))
            cool_down(each, period);
}

void card_building::cool_down(int nm_card, float time) {
    allcard[nm_card].remain_time = time;
    allcard[nm_card].countdown.restart(timer(nm_card));
}

routine card_building::timer(int nm_card) {
    strct_card_building& card = allcard[nm_card];
    card.canuse = false;
    for (; card.remain_time > 0; card.remain_time = std::max(0.f, card.remain_time - 1))
        co_await wait(1s);
    card.canuse = can_use = true;
    if (frame.policy.shows_row_when_cooled)
        chk_card();
}

void card_building::start_timer_canuseforce(int nm_card) {
    if (frame.policy.guard != scope::none)
        allcard[nm_card].guard.restart(timer_canuseforce(nm_card));
}

routine card_building::timer_canuseforce(int nm_card) {
    strct_card_building& card = allcard[nm_card];
    card.canuseforce = protect_multi_use = false;
    co_await wait(seconds(std::max(frame.policy.shortest_guard, card.period_time / 2)));
    card.canuseforce = protect_multi_use = true;
}

// A number without a card of its own has no period: the guard holds for its shortest time.
routine card_building::timer_stray_guard() {
    bool& open = frame.policy.guard == scope::card ? stray_open : protect_multi_use;
    open = false;
    co_await wait(seconds(frame.policy.shortest_guard));
    open = true;
}

// A new disable replaces the running one, even when it is shorter.
void card_building::disable_for_time(seconds time) {
    courtdisable.restart(timer_disable(time));
    myplctrl().panel.remove_cards_of(*this);
}

routine card_building::timer_disable(seconds time) {
    show_effect_disable(true);
    for (remain_time_disable = time; remain_time_disable > 0s; remain_time_disable -= 1s)
        co_await wait(1s);
    show_effect_disable(false);
}

void card_building::show_effect_disable(bool on) {
    if (std::exchange(disable_period, on) == on)
        return;
    on_disabled(on);
    if (!myplctrl().drawn)
        return;

    if (!prefab_disable) {
        prefab_disable = myhide().model().create_child("disabled");
        prefab_disable->add<effect_emitter>("sparks", axis::up * 2.f, effect_size(entry()));
    }
    prefab_disable->set_active(on);
    if (on && frame.policy.darkens_while_disabled)
        myhealth().active_black_disable();
    else
        myhealth().reset_black_disable();
}

void card_building::receive(const msg::dead&) {
    stop_routines();
    on_dead();
    // A card left behind sends nothing once the building is gone: its tap takes it away.
    if (frame.policy.keeps_cards_when_dead)
        return;
    // Its own open row counts as cards, so that leaves an empty panel rather than the build bar.
    if (!client() && frame.policy.rebuilds_menu_when_dead)
        myplctrl().panel.reinitilize();
    myplctrl().panel.remove_cards_of(*this);
}

} // namespace vx
