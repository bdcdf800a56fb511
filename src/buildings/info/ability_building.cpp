/*
 * Runs buildings whose cards trigger abilities, some of them usable once. The definition reads one
 * rule per card; accepts then judges an arriving card, carry_out starts its cool-down or records
 * it as spent, and the effect is applied. What is spent lives in the player's data for perks and
 * in the buildings' ability lists for the rest, so new buildings can catch up in on_created.
 */
#include "buildings/info/ability_building.h"

#include <algorithm>

#include "core/objects/blueprint.h"
#include "core/player/pl_controller.h"

namespace vx {
namespace {

// Gives a pointer to the player's flag for a perk, so "mini_lasers" leads to all_building_antiair.
// Null means that the name is no perk, and spent() then asks the buildings instead.
bool data_saver_country::*perk_named(std::string_view name) {
    using perks = data_saver_country;
    constexpr std::pair<std::string_view, bool perks::*> known[] = {
        {"extra_health", &perks::have_25percent_building}, {ability::contract, &perks::have_contract},
        {ability::save_money, &perks::have_save_money},    {"mini_lasers", &perks::all_building_antiair},
        {ability::mozdoor, &perks::have_mozdoor},
    };
    for (const auto& [known_name, flag] : known)
        if (known_name == name)
            return flag;
    return nullptr;
}

// The sender's screen has checked all this, but a peer need not have used that.
bool fits(const card_definition& flags, const card_use& use) {
    // The target is dereferenced unchecked, so callers must rule out null first, as accepts does.
    const strct_obj_base& target = *use.target;
    return target.uid.owner == use.card.target_owner &&
           (!flags.must_select_enemy || target.team != use.site.team) &&
           (!flags.cant_select_enemy || target.team == use.site.team) &&
           (!flags.is_selector_building || target.is(unit_type::building)) &&
           (!flags.is_cant_select_base || target.item->role != building_role::base) &&
           (!flags.is_find_production || target.item->role == building_role::production);
}

} // namespace

// The abilities are indexed by card number side by side with the base's cards, so both lists must
// keep the same order and length. The helicopter card has no entry here.
ability_building::definition::definition(blueprint& plan) : card_building::definition(plan), pad(plan) {
    for (const auto& fields : plan.item.data["cards"].items()) {
        const data_node card = fields.inherit(plan.card_templates);
        const std::string once = card["once"].text("");
        abilities.push_back(
            {read_effect(card, plan), once, perk_named(once), card["cools_on_owner_copy"].flag(false),
             card["again_at_creation"].flag(false), card["taken_when_spent"].flag(false),
             card["greyed_only_without_period"].flag(false), card["spent_here_only"].flag(false)});
    }
}

// What the owner has spent already: `chk_another_ch_info_have_fast_build`, `chk_data_saver_25_percent`,
// `chk_another_tr_info_have_contrcat`, `chk_another_tr_info_have_savemoney`,
// `chk_another_eu_info_have_all_building_anti_air` and `chk_another_is_info_have_mozdoor`. The row asks
// again each time it is drawn.
void ability_building::on_created() {
    // A building made after the card was used takes over the record through spend, which changes
    // nothing where the ability is already noted.
    for (const auto& each : rules.abilities) {
        if (!spent(each))
            continue;
        spend(each);
        if (each.again_at_creation) {
            strct_card card;
            card.owner = myuid().owner;
            card.team_tag = myuid().teamtag;
            // The effect gets only owner and team and a null target, and neither accepts nor
            // carry_out is passed through. An effect marked for this must work without a target.
            each.effect.apply({myplctrl(), entry(), myuid(), card, nullptr});
        }
    }
}

std::vector<card_face> ability_building::card_row() {
    auto row = card_building::card_row();
    // For a spent card with greyed_only_without_period, a period of 30 leaves the face as it was,
    // and a period of 0 marks it.
    for (auto& face : row)
        if (const card_rules& card = rules.abilities[face.nmcard];
            greyed(card) && !(card.greyed_only_without_period && allcard[face.nmcard].period_time != 0))
            face.choosed = true;
    // Added after the loop because the helicopter card's number lies one past the end of the
    // abilities, which the loop indexes.
    if (!rules.pad.empty())
        rules.pad.add_faces(row, face_of({}, int(rules.cards.size())));
    return row;
}

bool ability_building::accepts(const strct_card& card) const {
    // Numbers outside the list pass here and carry_out ignores them. The cast covers negatives
    // too, since -1 becomes a huge value. This test must precede the indexing below.
    if (std::size_t(card.nm_card) >= allcard.size())
        return true;
    // With three ability cards and a pad, allcard holds four, and number 3 is the helicopter card.
    if (std::size_t(card.nm_card) == rules.cards.size())
        return rules.pad.accepts(entry(), card);

    const card_rules& chosen = rules.abilities[card.nm_card];
    const card_use use = use_of(card);
    return (!spent(chosen) || chosen.taken_when_spent) &&
           (!use.target || fits(rules.cards[card.nm_card], use)) &&
           (!chosen.effect.accepts || chosen.effect.accepts(use));
}

// The card's `action0`, `action1`... as its effect names it; the helicopter card after them.
void ability_building::carry_out(const strct_card& card) {
    if (std::size_t(card.nm_card) >= allcard.size())
        return;
    if (std::size_t(card.nm_card) == rules.cards.size()) {
        start_timer(card.nm_card);
        return rules.pad.action_send_heli(entry(), card);
    }

    const card_rules& chosen = rules.abilities[card.nm_card];
    // A one-shot card starts no timer; its record as spent takes the place of a cool-down.
    if (chosen.once.empty()) {
        // A computer player keeps its own cool-downs, in its building's copy.
        if (!chosen.cools_on_owner_copy || !client() || myplctrl().computer_player(myuid().owner))
            start_timer(card.nm_card);
    } else
        spend(chosen);
    chosen.effect.apply(use_of(card));
}

// A target that is gone or dead becomes null. It is looked up afresh on each call, so a target
// present in accepts can be null in carry_out, and effects have to cope with that.
card_use ability_building::use_of(const strct_card& card) const {
    auto* target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    return {myplctrl(), entry(), myuid(), card, target && target->alive() ? target : nullptr};
}

// Perks are asked first because they outlast the buildings. A card without `once` is never spent.
bool ability_building::spent(const card_rules& one_shot) const {
    if (one_shot.perk)
        return myplctrl().data_saver(myuid().owner).*one_shot.perk;
    return !one_shot.once.empty() && myplctrl().all_objs.has_ability(myuid().owner, one_shot.once);
}

// With spent_here_only an older building can show the card as usable while accepts, which asks
// spent(), still refuses it.
bool ability_building::greyed(const card_rules& one_shot) const {
    if (one_shot.spent_here_only)
        return std::ranges::count(entry().abilities, one_shot.once) > 0;
    return spent(one_shot);
}

// A perk is noted on the buildings as well as with the player. The count test keeps a name from
// being listed twice, which lets on_created repeat the call.
void ability_building::spend(const card_rules& one_shot) {
    if (one_shot.perk)
        myplctrl().data_saver(myuid().owner).*one_shot.perk = true;
    for (auto* each : myplctrl().all_objs.buildings_of(myuid().owner))
        if (each->item == entry().item && (!one_shot.spent_here_only || each == &entry()) &&
            !std::ranges::count(each->abilities, one_shot.once))
            each->abilities.push_back(one_shot.once);
}

} // namespace vx
