// The cards that take, read or guard money.
#include <cmath>

#include "buildings/info/effects.h"
#include "buildings/oil/production.h"
#include "core/messages.h"
#include "core/objects/construct.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/deadline.h"

namespace vx::effects {
namespace {

constexpr int largest_theft = 3000;

// Only the device that keeps the victim's wallet knows the amount, so only that one reports it.
void report_money(const card_use& use, bool hack) {
    pl_controller& player = use.player;
    wallet* purse = player.wallet_of(use.card.target_owner);
    if (!purse && (!player.match.offline_mode || player.match.its_replay))
        return;
    int amount = purse ? purse->get_safe_money() : 0;
    if (hack && purse) {
        if (purse->chk_have_money_safe(largest_theft)) {
            purse->reduce_money_safe(largest_theft);
            amount = largest_theft;
        } else if (amount > 0) {
            purse->set_safe_money_zero();
        } else {
            amount = 0; // a debt is not stolen
        }
    }
    player.sv.sv_send_money({.id_hacked = use.card.target_owner,
                             .id_recive = use.by.owner,
                             .hack = hack,
                             .get = !hack,
                             .money = amount});
}

// Marks its owner's buildings as protected by its own (`antihack_for_time`, `timer_antihack`). At the end it
// clears the theft marks that still name it, and the sale marks of every building it marked, whoever set them
// since: a later protection of another building keeps its income buildings guarded, not the rest.
class antihack_timer final : public match_component {
public:
    void antihack_for_time(seconds time) {
        incomes.clear();
        constructs.clear();
        for (auto* building : myplctrl().all_objs.buildings_of(myuid().owner)) {
            building->myconstruct->protected_anti_sell = self();
            constructs.emplace_back(*building);
            if (auto* income = building->get<production>()) {
                income->AntiHack = self();
                incomes.emplace_back(*building);
            }
        }
        courtantihacksell.set(*this, seconds(std::ceil(time.count())), [this] { end_protection(); });
    }

private:
    void end_protection() {
        for (const auto& building : incomes)
            if (building && building->uid.owner == myuid().owner)
                if (auto* income = building->get<production>(); income->AntiHack == &self())
                    income->AntiHack = nullptr;
        for (const auto& building : constructs)
            if (building)
                building->myconstruct->protected_anti_sell = nullptr;
    }

    deadline courtantihacksell;
    std::vector<handle<strct_obj_base>> incomes, constructs;
};

} // namespace

card_effect steal(const data_node& card, blueprint& plan) {
    std::optional<effect_time> disable_time;
    if (card["key_time"])
        disable_time.emplace(card, plan);
    return {[disable_time](const card_use& use) {
        auto* income = use.target && !use.target->uid.owner.empty() ? use.target->get<production>() : nullptr;
        if (!income)
            return;
        if (income->AntiHack) {
            income->effect_antihack();
        } else {
            report_money(use, true);
            income->show_effect_hacked();
        }
        // The protection stops the theft, but not this.
        if (disable_time)
            income->self().send(msg::disable_for_time{(*disable_time)(use)});
    }};
}

card_effect spy(const data_node&, blueprint&) {
    return {[](const card_use& use) { report_money(use, false); },
            [](const card_use& use) {
                const auto* victim = use.player.match.find_player(use.card.target_owner);
                return victim && victim->teamtag != use.by.teamtag;
            }};
}

card_effect force_sale(const data_node&, blueprint&) {
    return {[](const card_use& use) {
                use.target->myconstruct->enemy_sell(use.by.owner);
                if (!use.target->built() && use.target->get<card_holder>()->is_selected())
                    use.player.panel.reinitilize();
            },
            // Only a standing building that somebody owns.
            [](const card_use& use) {
                return use.target && !use.target->uid.owner.empty() && use.target->built();
            }};
}

card_effect protect_income(const data_node& card, blueprint& plan) {
    return {[time = effect_time(card, plan)](const card_use& use) {
        auto* timer = use.site.get<antihack_timer>();
        (timer ? *timer : use.site.self().add<antihack_timer>()).antihack_for_time(time(use));
    }};
}

} // namespace vx::effects
