/*
 * Makes the controller a service of its world, hands out the starting money and runs the oil count
 * until the game ends. Income goes to one of three places, tried in order: a wallet kept on this
 * device, the room record in a replay, or the count kept for a peer.
 */
#include "core/player/pl_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/money_ai.h"
#include "core/safe_calculator.h"
#include "engine/graphics/environment.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {

pl_controller::pl_controller(vx::world& in, const battle_map& map, match_state& match, command_sink& sv)
    : match(match), sv(sv), settings(in.service<safeCalculator>()), items(in.service<const catalogue>()),
      map(map), drawn(in.find_service<graphics_options>() != nullptr), scores(match, settings) {}

pl_controller& pl_controller::of(vx::world& in) {
    return in.service<pl_controller>();
}

// The match's part of `first_initilize`: the starting money and the build menu. The screen does the rest.
void pl_controller::awake() {
    // Comes before the replay's early return, because a replay too reaches the controller through
    // of().
    world().provide(*this);
    if (match.its_replay)
        return;
    run(count_oil_income());
    money.add_safe_money(starting_money());
    for (const player_model& each : match.room.players)
        purses.start(each.netid, starting_money());
    panel.chk_ui_item();
}

routine pl_controller::count_oil_income() {
    // The wait comes first, so nothing is counted until a second has passed.
    while (!match.game_end) {
        co_await wait(1s);
        oil_earned.count_second();
    }
}

void pl_controller::on_destroy() {
    // The objects go while the service is still there, so that one calling of() during its
    // destroy() finds it.
    dest_all();
    world().withdraw<pl_controller>();
}

void pl_controller::sell_reinitilize() {
    if (panel.cards().empty() || panel.shows() == command_panel::content::build_menu)
        run(reinitilize_with_time());
}

routine pl_controller::reinitilize_with_time() {
    co_await wait(0.2s);
    panel.reinitilize();
    on_building_gone();
}

void pl_controller::dest_all() {
    for (auto* each : all_objs.all())
        each->self().destroy();
}

int pl_controller::starting_money() const {
    if (match.selectedmode != gamemode::custome)
        return int(settings.GetFloat("sv_first_money", 0));
    constexpr int by_choice[] = {10000, 15000, 20000, 40000};
    // The cast turns a negative choice into a huge one, so it falls back to the first entry too: 2
    // gives 20000, while -1 and 4 give 10000.
    return by_choice[std::size_t(match.nm_custome_money) < std::size(by_choice) ? match.nm_custome_money : 0];
}

int pl_controller::get_netid_index(std::string_view netid) const {
    return std::max(0, match.slot_of(netid));
}

vec3 pl_controller::flag_of(std::string_view netid) const {
    const auto& starts = map.definition().starts;
    // Slots beyond the map's starts wrap round: with 4 starts, slot 5 gets the flag of start 1.
    // The map must have at least one start.
    return starts[get_netid_index(netid) % starts.size()].flag;
}

bool pl_controller::hides_team(int team) const {
    // A replay takes the first player's side; a headless observer sees everything.
    return team != team_index(match.team_tag) && (match.its_replay || match.mynetid != observer);
}

data_saver_country& pl_controller::data_saver(const std::string& owner) {
    for (auto* each : all_data_sv)
        if (each->owner == owner)
            return *each;
    // Made at the first request for this owner; later calls find the same record.
    return *all_data_sv.emplace_back(&self().create_child("perks").add<data_saver_country>(owner));
}

object* pl_controller::computer_player(std::string_view netid) const {
    object* found = nullptr;
    world().each<money_ai>([&](money_ai& purse) {
        if (purse.owner == netid)
            found = &purse.self();
    });
    return found;
}

wallet* pl_controller::wallet_of(std::string_view netid) {
    // In a replay the local player's money is in the room record, so this wallet is passed over.
    if (netid == match.mynetid && !match.its_replay)
        return &money;
    auto* computer = computer_player(netid);
    return computer ? &computer->get<money_ai>()->money : nullptr;
}

// A player with neither a wallet here nor a room record gets nothing. The replay's sum is made in
// 64 bits and capped, so 2147483600 + 100 gives 2147483647 instead of overflowing.
void pl_controller::pay(std::string_view netid, int amount) {
    if (auto* kept_here = wallet_of(netid))
        kept_here->add_safe_money(amount);
    else if (auto* record = match.find_player(netid); record && match.its_replay)
        record->money = int(std::min<std::int64_t>(std::int64_t(record->money) + amount, INT32_MAX));
    else if (record)
        purses.earn(record->netid, amount, game_time());
}

bool pl_controller::believe_transfer(const strct_money& transfer) {
    if (match.its_replay || transfer.money <= 0 || (!transfer.hack && transfer.get))
        return true;
    // The spend both tests and takes, and the receiver is credited only after it succeeds. A side
    // whose wallet is kept here is left out of the counts.
    if (!wallet_of(transfer.id_hacked) && !purses.spend(transfer.id_hacked, transfer.money, game_time())) {
        log_warning(world(), fmt::format("dropped {}'s transfer of {} to {}, more than it can have",
                                         transfer.id_hacked, transfer.money, transfer.id_recive));
        return false;
    }
    if (!wallet_of(transfer.id_recive))
        purses.receive(transfer.id_recive, transfer.money);
    return true;
}

void pl_controller::reduce_safe_missile(const std::string& stock_key) {
    if (const int left = settings.GetInt(stock_key, 0); left > 0)
        settings.set_chksum(stock_key, left - 1, true);
}

bool pl_controller::is_unlocked(const std::string& key_buy) const {
    const bool all_open = match.offline_mode && match.selectedmode == gamemode::custome &&
                          settings.GetInt("can_play_full_in_custome", 0) == 1;
    return key_buy.empty() || all_open || settings.GetInt(key_buy, 0) == 1;
}

// The slot inside the id is what speaks_for_owner compares with the owner's slot. Each slot has
// its own counter, so slot 2 draws pl2-0, then pl2-1.
std::string pl_controller::crt_uniq_id(std::string_view owner) {
    const std::size_t slot = get_netid_index(owner);
    id_counters.resize(std::max(id_counters.size(), slot + 1));
    return "pl" + std::to_string(slot) + "-" + std::to_string(id_counters[slot]++);
}

} // namespace vx
