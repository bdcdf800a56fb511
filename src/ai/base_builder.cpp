#include "ai/base_builder.h"

#include "ai/ai_seat.h"
#include "buildings/oil/production.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "engine/random.h"

namespace vx {
namespace {

// What the starting money leaves for income beside a headquarters, an anti-air site and a factory.
constexpr int opening_income_worth = 4500;
// Cheap income buildings would else fill the whole building ground, and hold up the opening of a slow player
// that loses them as fast as it puts them up.
constexpr int most_income_buildings = 24, most_opening_income_buildings = 4;
constexpr seconds wait_for_room = 40s;

} // namespace

base_builder::base_builder(ai_seat& seat) : layout(seat), seat(seat) {
    draw_up_plan();
}

void base_builder::draw_up_plan() {
    using enum building_role;
    const faction_entry& faction = seat.faction;
    const catalogue_entry* income = faction.building(production);
    const auto want_income = [&](float share) {
        const float worth = std::lerp(float(opening_income_worth), float(seat.pace.income_worth), share);
        const int most = share > 0 ? most_income_buildings : most_opening_income_buildings;
        want(income, std::clamp(int(worth) / std::max(1, seat.cost_of(*income)), 1, most));
    };

    want(faction.building(base));
    want_income(0);
    want(faction.building(antiair));
    want(faction.building(gfactory));
    opening_steps = plan.size();

    // The order of the rest is its personality. Only the classic maps have oil for a tanker to carry.
    const bool sea_first =
        seat.random.chance(seat.player.match.room.battle_mode == map_kind::classic ? 0.7f : 0.3f);
    const catalogue_entry* yard = seat.pace.sails ? faction.building(navy) : nullptr;
    want_income(0.25f);
    want(sea_first ? yard : faction.building(airport));
    want_income(0.5f);
    want(sea_first ? faction.building(airport) : yard);
    want(faction.building(antiair), std::min(2, seat.pace.anti_air_sites));
    want_income(0.75f);
    want(faction.building(information));
    if (seat.random.chance(0.5f))
        want(faction.building(missile));
    // It has no use for what must stand in the enemy's land, or only moves units about.
    for (const auto* each : faction.buildings)
        if (each->role == special && !each->must_in_show_area && !each->must_only_in_ground_mode)
            want(each);
    want(faction.building(missile));
    want_income(1);
    want(faction.building(antiair), seat.pace.anti_air_sites);
    if (seat.pace.concentrates)
        for (const auto role : {gfactory, missile, airport})
            want(faction.building(role), 2);
}

void base_builder::want(const catalogue_entry* item, int count) {
    if (!item)
        return;
    const auto planned = [&](const std::string& id) {
        return std::ranges::any_of(plan, [&](const step& each) { return each.item->id == id; });
    };
    for (const auto& id : item->needs)
        if (!planned(id))
            want(seat.player.items.find(id));
    if (!item->needs_one_of.empty() && std::ranges::none_of(item->needs_one_of, planned))
        want(seat.player.items.find(item->needs_one_of.front()));
    plan.push_back({item, count});
}

int base_builder::count_of(const catalogue_entry& item) const {
    return int(std::ranges::count(seat.buildings, &item, &strct_obj_base::item));
}

std::size_t base_builder::first_missing() const {
    const auto missing = [&](const step& each) {
        return count_of(*each.item) < each.count && seat.now() >= each.put_off_until;
    };
    return std::ranges::find_if(plan, missing) - plan.begin();
}

const catalogue_entry* base_builder::next() const {
    const std::size_t index = first_missing();
    return index < plan.size() ? plan[index].item : nullptr;
}

bool base_builder::build(const catalogue_entry& item) {
    const int cost = seat.cost_of(item);
    if (seat.now() < next_placement || !seat.purse.chk_have_money_safe(cost) ||
        !build_rules(seat.player, seat.netid).chk_can_build(item))
        return false;

    const auto site = layout.site_for(item);
    if (!site) {
        for (step& each : plan)
            if (each.item == &item)
                each.put_off_until = seat.now() + wait_for_room;
        return false;
    }
    if (!seat.player.send_placement(item, seat.netid, *site))
        return false;
    seat.purse.reduce_money_safe(cost);
    next_placement = seat.now() + seat.pace.build_pause;
    return true;
}

void base_builder::chk_have_production() {
    for (const auto* each : seat.buildings)
        if (each->item->role == building_role::production && each->built())
            each->get<production>()->start_recive_ai();
}

} // namespace vx
