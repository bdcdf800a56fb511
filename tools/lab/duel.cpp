// `duel`: two whole games and a server in real time, with a poor network between them. They search, fight and
// compare results, match after match, and every command is counted on both sides. With a cut, both lose the
// server for a while in the middle of the fight, and go on giving commands all the same. With combat, both
// build a base, make tanks and send them at the other's buildings, and fire missiles; then a cease-fire lets
// the last reports arrive before the copies are compared.

#include <set>
#include <span>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "ai/card_targets.h"
#include "app/app.h"
#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "desktop/device/temporary_folder.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/poor_network.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "server/server.h"
#include "server/storage/accounts.h"
#include "units/weapons/armament.h"

namespace vx::lab {
namespace {

constexpr int cards_each = 100;
constexpr seconds patience = 90s;
// With a cut: when it comes, how often each game uses a card, and how long the fight goes on after it.
constexpr seconds cut_begins = 3s, card_period = 0.1s, after_cut = 8s;
// Built during and after a cut, at these places beside the flag.
constexpr std::array extra_buildings{std::pair(building_role::production, vec3(-14, 0, 0)),
                                     std::pair(building_role::antiair, vec3(0, 0, -16)),
                                     std::pair(building_role::gfactory, vec3(0, 0, 18))};

// With combat: what each game is given to spend, its base, how often it gives orders, when the cut comes,
// how many tanks it keeps, and how long the fight and the cease-fire last.
constexpr int war_chest = 1'000'000;
constexpr std::array combat_base{std::pair(building_role::gfactory, vec3(0, 0, 18)),
                                 std::pair(building_role::missile, vec3(-14, 0, 0)),
                                 std::pair(building_role::antiair, vec3(0, 0, -16))};
constexpr seconds order_period = 0.5s, reorder_after = 20s, combat_cut_begins = 60s, cease_fire_time = 12s,
                  missiles_land_within = 30s;
constexpr int most_tanks = 12, most_ships = 6;
constexpr seconds airport_after = 15s;

// Each game's faction, and the kind of map; unless chosen, the account's own faction. With combat, how long
// the fight lasts before the cease-fire, and whether each also builds an airport and sends its sorties.
struct choices {
    std::optional<std::array<int, 2>> factions;
    int map = map_kind::classic;
    seconds fight_time = 200s;
    bool air = false;
    // With combat: each also builds a navy yard, on a classic map, and sends its ships.
    bool sea = false;
    // Only the first game loses the server.
    bool cut_one = false;
    // Each game's log lines on the error stream, with the seconds since it started.
    bool log = false;
};

// The id that a player is given next after this one.
std::string id_after(const std::string& id) {
    const std::size_t dash = id.rfind('-');
    return id.substr(0, dash + 1) + std::to_string(std::stoi(id.substr(dash + 1)) + 1);
}

// What both copies of a match must hold alike: every object, where it stands and its health, and each
// player's health level, oil, zones and, unless `money` is false, the money that its last command reported.
// After combat, hits have been counted on each copy by itself and units have moved on their own, so only the
// objects that live and where the buildings stand must agree.
struct battle_state {
    battle_state() = default;
    // With combat, oil and zones are left out: tankers go on earning through the cease-fire, and each owner's
    // copy reports its totals from time to time, so the copies' counts at one moment differ by what was
    // earned since the last report; the duel shows that gap apart.
    battle_state(const pl_controller& rules, bool money, bool combat);
    bool operator==(const battle_state&) const = default;

    // Sorted. Where the copies differ, these tell how.
    std::vector<std::string> lines;
    std::uint64_t hash = 0;
};

battle_state::battle_state(const pl_controller& rules, bool money, bool combat) {
    for (const strct_obj_base* each : rules.all_objs.all())
        // A missile has no id, and its flight is each copy's own: one may still be in the air on one copy
        // when a fight ends.
        if (each->alive() && !(combat && each->uid.id.empty())) {
            const bool kept_alike = !combat || each->is(unit_type::building);
            const vec3 at = kept_alike ? each->self().position() : vec3();
            lines.push_back(fmt::format("{} {} {} {} {} {}", each->uid.id, each->uid.owner,
                                        int(each->uid.mytype),
                                        combat ? 0 : std::lround(each->myhealth->current_health),
                                        std::lround(at.x * 10), std::lround(at.z * 10)));
        }
    for (const player_model& each : rules.match.room.players)
        lines.push_back(fmt::format("{} {} {} {} {}", each.username, std::lround(each.damage),
                                    combat ? 0 : each.oil, combat ? 0 : each.zone, money ? each.money : 0));
    std::ranges::sort(lines);
    hash = 14695981039346656037u; // FNV-1a
    for (const std::string& line : lines)
        for (const char c : line + '\n')
            hash = (hash ^ std::uint8_t(c)) * 1099511628211u;
}

// On the error stream: what one copy holds and the other does not. A copy is named by its player.
void show_difference(const char* when, const std::array<std::string, 2>& names,
                     const std::array<const battle_state*, 2>& states) {
    for (const int copy : {0, 1}) {
        std::vector<std::string> only_here;
        std::ranges::set_difference(states[copy]->lines, states[1 - copy]->lines,
                                    std::back_inserter(only_here));
        for (const std::string& line : only_here)
            fmt::print(stderr, "{}: only {}'s copy holds \"{}\"\n", when, names[copy], line);
    }
}

struct duelist : trackable {
    duelist(const std::string& name, const server_config& host, int game_port, const bool& combat,
            bool show_log)
        : combat(combat), game({.display = display::none,
                                .seed = std::uint64_t(name[0]),
                                .server_file = host.address_file(),
                                .developer_name = name}) {
        auto& store = game.world().service<safeCalculator>();
        store.set_chksum("dv_disable_bot", 1);
        store.set_chksum("dv_custome_sv", 1);
        store.set_chksum("dv_custome_server_port", game_port);
        sv.relay.on_card.subscribe(*this, [this](const strct_card& card) {
            ++arrivals[card.created_uid.empty() ? orders_of(card.owner) : card.created_uid];
        });
        sv.on_result.subscribe(*this, [this](const verdict& end) {
            result = end;
            final_state = battle_state(*sv.myplctrl(), false, this->combat);
        });
        // What stands as the result screen clears the battle, a second later: what the other copy lost
        // before it ended the match may arrive in that second.
        sv.on_battle_cleared.subscribe(*this, [this] {
            final_state = battle_state(*sv.myplctrl(), false, this->combat);
            cleared = true;
        });
        game.world().service<online_services>().startup.get_all_req();
        game.world().service<log_stream>().on_line.subscribe(
            *this, [this, name](log_level, std::string_view line) {
                unreported_losses += line.starts_with("took the loss of ");
                // What this copy refused of the other's commands, each told on the error stream.
                const bool card = line.find("'s card ") != std::string_view::npos,
                           placement = line.find("'s placement of ") != std::string_view::npos;
                if (line.starts_with("dropped ") && (card || placement)) {
                    ++(card ? dropped_cards : dropped_placements);
                    fmt::print(stderr, "{}: {}\n", name, line);
                }
            });
        if (show_log)
            game.world().service<log_stream>().on_line.subscribe(
                *this,
                [this, name, began = std::chrono::steady_clock::now()](log_level, std::string_view line) {
                    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - began;
                    fmt::print(stderr, "{:8.2f} {}: {}\n", since.count(), name, line);
                });
    }

    // Cards that make nothing are counted by their owner.
    static std::string orders_of(const std::string& owner) { return "orders of " + owner; }

    const bool& combat;
    app game;
    server_base& sv = game.world().service<server_base>();
    std::map<std::string, int> arrivals;
    std::optional<verdict> result;
    bool cleared = false;
    battle_state settled_state, final_state;
    // With combat: when each unit was last given an order, and every id seen in the match.
    std::map<std::string, seconds> ordered_at;
    std::set<std::string> seen;
    // When each object was last alive on this copy, since the fight began.
    std::map<std::string, seconds> alive_at;
    // Objects of the other player that this copy took away unreported, once that player had left.
    int unreported_losses = 0;
    int dropped_cards = 0, dropped_placements = 0;
};

class duel {
public:
    duel(float loss, seconds cut, seconds cut_at_end, bool combat, choices chosen)
        : networks{poor_network(host.game_port(), loss), poor_network(host.game_port(), loss)}, cut(cut),
          cut_at_end(cut_at_end), combat(combat), chosen(chosen) {}

    void play_match();
    void report() const;

private:
    void run_frame();
    bool run_until(const std::function<bool(duelist&)>& done, seconds limit = patience);
    void await(const char* what, const std::function<bool(duelist&)>& done);
    void fight();
    void give_commands(std::vector<std::string>& cards, std::vector<std::string>& buildings);
    void fight_with_arms();
    void command_forces(duelist& side, seconds now, std::vector<std::string>& cards,
                        std::map<std::string, int>& orders);
    void cease_fire();
    // Nothing when there is no room for it, or it cannot be built yet.
    std::optional<std::string> place_airport(duelist& side);
    // Places the next building of the plan once the player's build bar allows it, where it allows it.
    bool place_yard(duelist& side, std::vector<std::string>& buildings);
    void grow_base(duelist& side, std::vector<const catalogue_entry*>& plan,
                   std::vector<std::string>& buildings);
    // Wins and losses on the back end, by account.
    std::pair<int, int> booked(duelist& player);
    void count_commands(const std::vector<std::string>& cards, const std::vector<std::string>& buildings,
                        const std::map<std::string, int>& orders,
                        const std::map<std::string, int>* all_orders = nullptr);
    // A match that a fight decided: what was given in its last seconds may never arrive on a copy that has
    // ended the match already, and is not counted, but for a check that nothing came twice.
    void count_decided(std::vector<std::string> cards, const std::vector<std::string>& buildings,
                       const std::map<std::string, int>& orders);
    struct given {
        std::string card, owner;
        std::chrono::steady_clock::time_point at;
    };
    std::vector<given> given_log;
    int given_at_the_end = 0;

    temporary_folder folder;
    // New accounts have no experience, and would meet computer players only.
    server_config config{.folder = folder.path, .settings = json_value::object({{"xp_need_online", -1}})};
    server host{config};
    // Each game reaches the server through a network of its own, so that a cut may part only one of them.
    std::array<poor_network, 2> networks;
    const seconds cut, cut_at_end;
    const bool combat;
    const choices chosen;
    std::array<duelist, 2> players{duelist("North", config, networks[0].port(), combat, chosen.log),
                                   duelist("South", config, networks[1].port(), combat, chosen.log)};
    void make_cut() {
        for (poor_network& each : chosen.cut_one ? std::span(networks).first(1) : std::span(networks))
            each.cut_for(std::chrono::duration_cast<std::chrono::milliseconds>(cut));
    }
    std::chrono::steady_clock::time_point last_frame = std::chrono::steady_clock::now();
    int matches = 0, commands = 0, lost = 0, doubled = 0;
    // Matches whose winner and loser the back end booked as their games saw them, a win and a loss, no more.
    int booked_as_played = 0;
    // Unless the lab gave the money, as it does for combat.
    std::int64_t money_ahead = std::numeric_limits<std::int64_t>::min();
    // With combat, on the first copy: objects made and destroyed; missile launches ordered by both; and the
    // objects that both copies hold but whose health each counted otherwise.
    int made = 0, destroyed = 0, missiles = 0, health_differs = 0, decided_in_combat = 0;
    // At the compare: objects that a copy holds spent while their owner's copy has yet to report them, and of
    // those the buildings that their owner's copy has standing, which both copies then hold.
    int held_spent = 0, held_but_standing = 0;
    // The widest gap between the two copies' oil or zone count of one player, when they are compared.
    int totals_gap = 0;
    int unreported_losses() const { return players[0].unreported_losses + players[1].unreported_losses; }
    bool results_agree = true, states_agree = true;
    std::set<std::string> played;
};

void duel::run_frame() {
    std::this_thread::sleep_for(10ms);
    const auto now = std::chrono::steady_clock::now();
    const seconds dt = std::min<seconds>(now - std::exchange(last_frame, now), 0.33s);
    for (poor_network& each : networks)
        each.pump();
    for (duelist& each : players)
        each.game.frame(dt.count());
}

bool duel::run_until(const std::function<bool(duelist&)>& done, seconds limit) {
    for (const auto began = last_frame; !std::ranges::all_of(players, done); run_frame())
        if (last_frame - began > limit)
            return false;
    return true;
}

void duel::await(const char* what, const std::function<bool(duelist&)>& done) {
    if (!run_until(done))
        throw std::runtime_error(fmt::format("match {}: gave up waiting for {}", matches + 1, what));
}

void duel::play_match() {
    await("the lobby", [](duelist& each) {
        return each.sv.connection.registered &&
               each.game.world().service<online_services>().startup.all_data_recived;
    });
    for (duelist& each : players) {
        each.sv.match.selectedmode = gamemode::one_vs_ons;
        each.sv.search.selected_action_mode = chosen.map;
        if (chosen.factions) {
            // The lab's accounts have unlocked nothing; the server takes the faction that the game names.
            each.sv.search.is_faction_locked = nullptr;
            each.game.world().service<safeCalculator>().set_chksum(
                "nm_country", (*chosen.factions)[&each == &players[0] ? 0 : 1]);
        }
        // The first press may only draw the latency warning.
        for (int press = 0; press < 2 && !each.sv.search.search_game; ++press)
            each.sv.search.Starter();
    }
    await("the battle",
          [](duelist& each) { return each.sv.myplctrl() && !each.sv.setup.txt_panel_wait_others; });
    // What the copies play, as the first copy's room has it.
    {
        const pl_controller& rules = *players[0].sv.myplctrl();
        std::string pair;
        for (const player_model& each : rules.match.room.players)
            pair += (pair.empty() ? "" : "-") + rules.items.faction(each.nm_country)->code;
        played.insert(fmt::format("{} on map kind {}", pair, rules.match.room.battle_mode));
    }
    // Before the fight, which may end the match and have it booked.
    const std::array before{booked(players[0]), booked(players[1])};
    if (combat)
        fight_with_arms();
    else
        fight();

    // The two take turns to win: every building of the loser is blown up, which its own copy tells. A fight
    // may have decided it already.
    duelist &winner = players[matches % 2], &loser = players[1 - matches % 2];
    const bool decided = std::ranges::any_of(players, [](duelist& each) { return each.result.has_value(); });
    decided_in_combat += decided;
    if (!decided) {
        // Both lose the server as the loser's copy blows its buildings up, and with them the result's
        // messages.
        if (cut_at_end > 0s)
            for (poor_network& each : networks)
                each.cut_for(std::chrono::duration_cast<std::chrono::milliseconds>(cut_at_end));
        pl_controller& rules = *loser.sv.myplctrl();
        for (const strct_obj_base* building : rules.all_objs.buildings_of(loser.sv.match.mynetid))
            rules.sv.sv_send_explode_obj({building->uid.id, winner.sv.match.mynetid});
    }
    await("the result", [](duelist& each) { return each.result.has_value(); });
    run_until([](duelist& each) { return each.cleared; }, 5s);
    const auto won = [](const duelist& each) { return each.result->code == result_code::victory; };
    const auto beaten = [](const duelist& each) { return each.result->code == result_code::defeat; };
    results_agree &= decided
                         ? (won(players[0]) && beaten(players[1])) || (beaten(players[0]) && won(players[1]))
                         : won(winner) && beaten(loser);
    const bool won_first = won(players[0]);
    for (const auto& [when, state] :
         {std::pair("settled", &duelist::settled_state), std::pair("at the end", &duelist::final_state)})
        if (players[0].*state != players[1].*state) {
            states_agree = false;
            show_difference(when, {players[0].sv.match.mynetid, players[1].sv.match.mynetid},
                            {&(players[0].*state), &(players[1].*state)});
        }

    for (duelist& each : players) {
        each.result.reset();
        each.cleared = false;
        each.sv.return_to_menu();
    }
    await("the menu", [](duelist& each) { return each.game.world().scenes().current() == menu_scene; });
    // Each game repeats its report until the back end books it, which may wait for the game server's word.
    const auto booked_now = [&] {
        const auto one_more = [&](int player, bool win) {
            const auto [wins, losses] = before[player];
            return booked(players[player]) == std::pair(wins + win, losses + !win);
        };
        return one_more(0, won_first) && one_more(1, !won_first);
    };
    if (results_agree)
        booked_as_played += run_until([&](duelist&) { return booked_now(); }, 120s);
    ++matches;
}

void duel::fight() {
    for (duelist& each : players) {
        pl_controller& rules = *each.sv.myplctrl();
        const std::string& me = rules.match.mynetid;
        const auto& headquarters =
            *rules.items.faction(rules.match.nm_country)->building(building_role::base);
        rules.send_placement(headquarters, me, {rules.flag_of(me) + vec3(12, 0, 0)});
    }
    std::vector<std::string> cards, buildings;
    give_commands(cards, buildings);

    const auto all_there = [&](duelist& each) {
        return each.arrivals.size() == cards.size() &&
               std::ranges::all_of(buildings, [&](const std::string& id) {
                   return each.sv.myplctrl()->all_objs.find_obj_with_id(id) != nullptr;
               });
    };
    run_until(all_there, 30s);
    // The server repeats after 3 s what was not acknowledged.
    run_until([](duelist&) { return false; }, 4s);

    count_commands(cards, buildings, {});
    for (duelist& each : players)
        each.settled_state = battle_state(*each.sv.myplctrl(), true, false);
}

void duel::count_decided(std::vector<std::string> cards, const std::vector<std::string>& buildings,
                         const std::map<std::string, int>& orders) {
    constexpr auto end_grace = 3s;
    const auto ended = last_frame;
    await("the result", [](duelist& each) { return each.result.has_value(); });
    std::map<std::string, int> counted = orders;
    for (const given& each : given_log) {
        if (ended - each.at > end_grace)
            continue;
        ++given_at_the_end;
        if (each.card.empty())
            --counted[each.owner];
        else
            std::erase(cards, each.card);
    }
    count_commands(cards, buildings, counted, &orders);
}

// A placement counts as arrived when its building stands; after combat, also when it has been destroyed.
void duel::count_commands(const std::vector<std::string>& cards, const std::vector<std::string>& buildings,
                          const std::map<std::string, int>& orders,
                          const std::map<std::string, int>* all_orders) {
    commands += int(cards.size() + buildings.size());
    for (const auto& [owner, count] : orders)
        commands += count;
    for (duelist& each : players) {
        for (const std::string& id : buildings)
            if (each.sv.myplctrl()->all_objs.find_obj_with_id(id) == nullptr && !each.seen.contains(id)) {
                fmt::print(stderr, "match {}: building {} never stood on {}'s copy\n", matches + 1, id,
                           each.sv.match.mynetid);
                ++lost;
            }
        for (const std::string& id : cards) {
            if (each.arrivals[id] == 0)
                fmt::print(stderr, "match {}: card {} never arrived on {}'s copy\n", matches + 1, id,
                           each.sv.match.mynetid);
            if (each.arrivals[id] > 1)
                fmt::print(stderr, "match {}: card {} arrived {} times on {}'s copy\n", matches + 1, id,
                           each.arrivals[id], each.sv.match.mynetid);
            lost += each.arrivals[id] == 0;
            doubled += each.arrivals[id] > 1;
        }
        for (const auto& [owner, count] : orders) {
            const int came = each.arrivals[duelist::orders_of(owner)];
            if (came < count)
                fmt::print(stderr, "match {}: {} of {}'s {} orders never arrived on {}'s copy\n", matches + 1,
                           count - came, owner, count, each.sv.match.mynetid);
            if (came > (all_orders ? all_orders->at(owner) : count))
                fmt::print(stderr, "match {}: {} of {}'s orders arrived on {}'s copy, of {} given\n",
                           matches + 1, came, owner, each.sv.match.mynetid,
                           all_orders ? all_orders->at(owner) : count);
            lost += std::max(0, count - came);
            doubled += std::max(0, came - (all_orders ? all_orders->at(owner) : count));
        }
        each.arrivals.clear();
    }
    // How far a player's money ran ahead of what the other copy counts that it can have.
    for (duelist& each : combat ? std::span<duelist>() : std::span(players)) {
        const duelist& other = players[&each == &players[0] ? 1 : 0];
        pl_controller& theirs = *other.sv.myplctrl();
        money_ahead =
            std::max<std::int64_t>(money_ahead, theirs.money.get_safe_money() -
                                                    each.sv.myplctrl()->purses.counted(theirs.match.mynetid));
    }
}

// Cards for no object take the whole road, and leave the battle as it is; the buildings change it.
void duel::give_commands(std::vector<std::string>& cards, std::vector<std::string>& buildings) {
    for (duelist& each : players)
        buildings.push_back(fmt::format("pl{}-0", each.sv.match.myindex));
    const auto use_cards = [&] {
        for (duelist& each : players) {
            pl_controller& rules = *each.sv.myplctrl();
            const std::string& id = cards.emplace_back(rules.crt_uniq_id(rules.match.mynetid));
            rules.send_card({.owner = rules.match.mynetid, .created_uid = id});
        }
    };
    if (cut == 0s) {
        for (int round = 0; round < cards_each; ++round, run_frame(), run_frame())
            use_cards();
        return;
    }

    const auto began = last_frame;
    const auto since = [&] { return seconds(last_frame - began); };
    const seconds build_at[] = {cut_begins + 1s, cut_begins + cut / 2, cut_begins + cut + 2s};
    std::size_t built = 0;
    bool cut_made = false;
    for (seconds next_card = 0s; since() < cut_begins + cut + after_cut; run_frame()) {
        if (since() >= cut_begins && !std::exchange(cut_made, true))
            make_cut();
        if (since() >= next_card) {
            use_cards();
            next_card += card_period;
        }
        if (built < extra_buildings.size() && since() >= build_at[built]) {
            const auto [role, offset] = extra_buildings[built++];
            for (duelist& each : players) {
                pl_controller& rules = *each.sv.myplctrl();
                const std::string& me = rules.match.mynetid;
                const std::string id = id_after(rules.crt_uniq_id(me));
                if (const auto* item = rules.items.faction(rules.match.nm_country)->building(role))
                    if (rules.send_placement(*item, me, {rules.flag_of(me) + offset}))
                        buildings.push_back(id);
            }
        }
    }
}

// Each game builds a base as its build bar allows, makes tanks and sends each at the enemy building nearest
// to it, and fires its missiles at the enemy's buildings; halfway through, with a cut, both lose the server
// for a while.
void duel::fight_with_arms() {
    std::vector<std::string> cards, buildings;
    std::map<const duelist*, std::vector<const catalogue_entry*>> plans;
    std::map<std::string, int> orders;
    for (duelist& each : players) {
        pl_controller& rules = *each.sv.myplctrl();
        const std::string& me = rules.match.mynetid;
        rules.money.add_safe_money(war_chest);
        // Every other copy counts what a player can have spent: it learns of the chest as of a gift.
        for (const player_model& other : rules.match.room.players)
            if (other.netid != me)
                rules.purses.receive(other.netid, war_chest);
        const faction_entry& faction = *rules.items.faction(rules.match.nm_country);
        rules.send_placement(*faction.building(building_role::base), me,
                             {rules.flag_of(me) + vec3(12, 0, 0)});
        buildings.push_back(fmt::format("pl{}-0", each.sv.match.myindex));
        // The rest of the base rises as its build bar lets it: what a building needs comes first.
        std::vector<const catalogue_entry*>& plan = plans[&each];
        const std::function<void(const catalogue_entry&)> add = [&](const catalogue_entry& item) {
            for (const std::string& needed : item.needs)
                add(*rules.items.find(needed));
            if (item.role != building_role::base && std::ranges::count(plan, &item) == 0)
                plan.push_back(&item);
        };
        for (const auto& [role, offset] : combat_base)
            if (const auto* item = faction.building(role))
                add(*item);
        each.seen.clear();
        each.ordered_at.clear();
        each.alive_at.clear();
    }

    const auto began = last_frame;
    const auto since = [&] { return seconds(last_frame - began); };
    bool cut_made = false, airports_placed = !chosen.air;
    std::set<const duelist*> yards_placed;
    std::map<const duelist*, std::pair<std::string, seconds>> awaited;
    given_log.clear();
    for (seconds next_orders = 0s; since() < chosen.fight_time; run_frame()) {
        for (duelist& each : players) {
            // One building at a time, the next once the last stands on this copy (or 10 s have gone), as a
            // player sees each before it drags the next: a placement still on its way blocks nothing here.
            auto& [last, sent_at] = awaited[&each];
            if (!last.empty() && !each.sv.myplctrl()->all_objs.find_obj_with_id(last) &&
                since() - sent_at < 10s)
                continue;
            const std::size_t placed = buildings.size();
            grow_base(each, plans[&each], buildings);
            if (chosen.sea && buildings.size() == placed && !yards_placed.contains(&each) &&
                place_yard(each, buildings))
                yards_placed.insert(&each);
            if (buildings.size() != placed)
                awaited[&each] = {buildings.back(), since()};
        }
        // Once the base stands, where it leaves room.
        if (since() >= airport_after && !std::exchange(airports_placed, true))
            for (duelist& each : players)
                if (std::optional<std::string> id = place_airport(each))
                    buildings.push_back(*id);
        if (cut > 0s && since() >= combat_cut_begins && !std::exchange(cut_made, true))
            make_cut();
        for (duelist& each : players)
            for (const strct_obj_base* object : each.sv.myplctrl()->all_objs.all()) {
                if (!object->uid.id.empty())
                    each.seen.insert(object->uid.id);
                if (!object->uid.id.empty() && object->alive())
                    each.alive_at[object->uid.id] = since();
            }
        if (std::ranges::any_of(players, [](duelist& each) { return each.result.has_value(); }))
            break;
        if (since() >= next_orders) {
            for (duelist& each : players)
                command_forces(each, since(), cards, orders);
            next_orders += order_period;
        }
    }
    if (std::ranges::any_of(players, [](duelist& each) { return each.result.has_value(); })) {
        count_decided(cards, buildings, orders);
        return;
    }

    cease_fire();
    // The last reports arrive, and the server repeats what was not acknowledged; and what was fired lands,
    // which may take longer.
    run_until([](duelist& each) { return each.result.has_value(); }, cease_fire_time);
    run_until(
        [](duelist& each) {
            return std::ranges::none_of(each.sv.myplctrl()->all_objs.all(), [](const strct_obj_base* object) {
                return object->alive() && object->is(unit_type::missile);
            });
        },
        missiles_land_within);
    count_commands(cards, buildings, orders);
    const pl_controller &first = *players[0].sv.myplctrl(), &second = *players[1].sv.myplctrl();
    made += int(players[0].seen.size());
    destroyed += int(players[0].seen.size());
    for (const strct_obj_base* each : first.all_objs.all()) {
        destroyed -= each->alive();
        const strct_obj_base* there = second.all_objs.find_obj_with_id(each->uid.id);
        health_differs +=
            each->alive() && there && there->alive() &&
            std::lround(each->myhealth->current_health) != std::lround(there->myhealth->current_health);
    }
    for (const player_model& each : first.match.room.players)
        if (const player_model* there = second.match.find_player(each.username))
            totals_gap = std::max({totals_gap, int(std::lround(std::abs(each.oil - there->oil))),
                                   int(std::abs(each.zone - there->zone))});
    for (const int copy : {0, 1}) {
        const pl_controller &here = *players[copy].sv.myplctrl(), &owners = *players[1 - copy].sv.myplctrl();
        for (const strct_obj_base* each : here.all_objs.all()) {
            if (!each->alive() || !each->myhealth->spent_here())
                continue;
            ++held_spent;
            const strct_obj_base* there = owners.all_objs.find_obj_with_id(each->uid.id);
            held_but_standing += each->is(unit_type::building) && there && there->alive();
        }
        // What stands here alone, and how long ago its owner's copy lost it.
        for (const strct_obj_base* each : here.all_objs.all()) {
            const strct_obj_base* there = owners.all_objs.find_obj_with_id(each->uid.id);
            const auto lost_there = players[1 - copy].alive_at.find(each->uid.id);
            if (each->alive() && !each->uid.id.empty() && each->uid.owner == owners.match.mynetid &&
                !(there && there->alive()) && lost_there != players[1 - copy].alive_at.end())
                fmt::print(stderr,
                           "{} of {} stands on the other copy, {}; its owner's copy lost it {:.1f} s in\n",
                           each->uid.id, each->uid.owner,
                           each->myhealth->spent_here() ? "spent" : "not spent", lost_there->second.count());
        }
    }
    for (duelist& each : players)
        each.settled_state = battle_state(*each.sv.myplctrl(), true, true);
}

std::optional<std::string> duel::place_airport(duelist& side) {
    pl_controller& rules = *side.sv.myplctrl();
    const std::string& me = rules.match.mynetid;
    const catalogue_entry* airport =
        rules.items.faction(rules.match.nm_country)->building(building_role::airport);
    const build_rules where(rules, me);
    if (!airport || !where.chk_can_build(*airport))
        return std::nullopt;
    for (const vec3 offset : {vec3(30, 0, 26), vec3(-30, 0, 26), vec3(30, 0, -26), vec3(-30, 0, -26),
                              vec3(0, 0, 40), vec3(0, 0, -40), vec3(42, 0, 0), vec3(-42, 0, 0)}) {
        const pose at{rules.flag_of(me) + offset};
        if (!where.check_near_flag(*airport, at) || where.chk_collide_with_another(*airport, at))
            continue;
        const std::string id = id_after(rules.crt_uniq_id(me));
        if (rules.send_placement(*airport, me, at))
            return id;
        break;
    }
    fmt::print(stderr, "{} found no room for an airport\n", me);
    return std::nullopt;
}

// The navy yard goes on the first free dock near the flag, once the build bar allows it: what it needs comes
// first. True once it is placed, or when it never can be.
bool duel::place_yard(duelist& side, std::vector<std::string>& buildings) {
    pl_controller& rules = *side.sv.myplctrl();
    const std::string& me = rules.match.mynetid;
    const catalogue_entry* yard = rules.items.faction(rules.match.nm_country)->building(building_role::navy);
    const int slot = rules.match.slot_of(me);
    if (!yard || slot < 0 || slot >= int(rules.map.definition().starts.size()))
        return true;
    const build_rules where(rules, me);
    if (!where.chk_can_build(*yard))
        return false;
    for (const pose& dock : rules.map.definition().starts[slot].docks)
        if (where.check_near_flag(*yard, dock) && !where.chk_collide_with_another(*yard, dock)) {
            const std::string id = id_after(rules.crt_uniq_id(me));
            if (rules.send_placement(*yard, me, dock))
                buildings.push_back(id);
            return true;
        }
    // Every dock is taken for now; another try comes with the next frame.
    return false;
}

void duel::grow_base(duelist& side, std::vector<const catalogue_entry*>& plan,
                     std::vector<std::string>& buildings) {
    pl_controller& rules = *side.sv.myplctrl();
    const std::string& me = rules.match.mynetid;
    const build_rules where(rules, me);
    if (plan.empty() || !where.chk_can_build(*plan.front()))
        return;
    const catalogue_entry& item = *plan.front();
    const auto preferred = std::ranges::find(combat_base, item.role, &std::pair<building_role, vec3>::first);
    std::vector<vec3> offsets;
    if (preferred != combat_base.end())
        offsets.push_back(preferred->second);
    for (float z = -48; z <= 48; z += 16)
        for (float x = -48; x <= 48; x += 16)
            offsets.push_back(vec3(x, 0, z));
    for (const vec3 offset : offsets) {
        const pose at{rules.flag_of(me) + offset};
        if (!where.check_near_flag(item, at) || where.chk_collide_with_another(item, at))
            continue;
        const std::string id = id_after(rules.crt_uniq_id(me));
        if (rules.send_placement(item, me, at))
            buildings.push_back(id);
        break;
    }
    plan.erase(plan.begin());
}

void duel::command_forces(duelist& side, seconds now, std::vector<std::string>& cards,
                          std::map<std::string, int>& orders) {
    pl_controller& rules = *side.sv.myplctrl();
    const std::string& me = rules.match.mynetid;
    const faction_entry& faction = *rules.items.faction(rules.match.nm_country);
    std::vector<const strct_obj_base*> targets;
    for (const strct_obj_base* each : rules.all_objs.buildings())
        if (each->alive() && each->uid.owner != me && each->myhealth->current_health > 0)
            targets.push_back(each);
    if (targets.empty())
        return;
    const auto nearest = [&](vec3 from) {
        return std::ranges::min(
            targets, {}, [&](const strct_obj_base* each) { return flat_distance(each->position(), from); });
    };
    const auto usable = [](const card_face& face) {
        return !face.choosed && face.mybase && !face.on_tap && !face.txt_cost && face.choices.empty();
    };
    const auto sent = [&](const strct_card& card) {
        if (card.created_uid.empty())
            ++orders[me];
        else
            cards.push_back(card.created_uid);
        given_log.push_back({card.created_uid, me, last_frame});
    };
    const auto use = [&](card_holder& holder, const card_face& face, vec3 point,
                         const strct_obj_base* target) {
        const std::size_t before = side.sv.relay.outbox.waiting();
        const strct_card card = face.command(point, target);
        holder.serverdata(card);
        if (side.sv.relay.outbox.waiting() <= before)
            return false;
        sent(card);
        return true;
    };

    int tanks = 0, ships = 0;
    for (const strct_obj_base* each : rules.all_objs.all()) {
        tanks += each->alive() && each->uid.owner == me && each->is(unit_type::ground_unit);
        ships += each->alive() && each->uid.owner == me && each->is(unit_type::navy);
    }
    const auto objects = rules.all_objs.all();
    for (strct_obj_base* each : objects) {
        auto* holder = each->get<card_holder>();
        if (!holder || !each->alive() || each->uid.owner != me || !each->built())
            continue;
        if (each->is(unit_type::building)) {
            for (const card_face& face : holder->card_row()) {
                if (!usable(face))
                    continue;
                const card_purpose purpose = purpose_of(face.card);
                const bool makes_tank = purpose == card_purpose::produce && tanks < most_tanks &&
                                        std::ranges::any_of(faction.ground, [&](const catalogue_entry* unit) {
                                            return unit->number > 0 && unit->cost_key == face.card.key_cost &&
                                                   unit->model == face.card.picture && !unit->modules.empty();
                                        });
                const bool makes_ship = purpose == card_purpose::produce && ships < most_ships &&
                                        std::ranges::any_of(faction.ships, [&](const catalogue_entry* unit) {
                                            return unit->number > 0 && unit->cost_key == face.card.key_cost &&
                                                   unit->model == face.card.picture && !unit->modules.empty();
                                        });
                if (makes_ship) {
                    use(*holder, face, {}, nullptr);
                    ++ships;
                    break;
                }
                const bool strikes = purpose == card_purpose::strike &&
                                     (each->item->is_like("missile_site") ||
                                      (chosen.air && each->item->role == building_role::airport));
                if (makes_tank) {
                    use(*holder, face, {}, nullptr);
                    ++tanks;
                    break;
                }
                if (strikes) {
                    const strct_obj_base* target = nearest(each->position());
                    missiles += use(*holder, face, target->position(), target);
                    break;
                }
            }
        } else if (each->is(unit_type::ground_unit) || each->is(unit_type::navy)) {
            const auto last = side.ordered_at.find(each->uid.id);
            if (last != side.ordered_at.end() && now - last->second < reorder_after)
                continue;
            for (const card_face& face : holder->card_row())
                if (usable(face) && face.card.must_select_enemy) {
                    const strct_obj_base* target = nearest(each->position());
                    use(*holder, face, target->position(), target);
                    side.ordered_at[each->uid.id] = now;
                    break;
                }
        }
    }
}

std::pair<int, int> duel::booked(duelist& player) {
    const std::string account = player.game.world().service<safeCalculator>().GetString("email", "");
    return host.database().read([&](storage::transaction& t) {
        const auto found = storage::account_by_username(t, account);
        return found ? std::pair(found->wincount, found->loosecount) : std::pair(0, 0);
    });
}

// Both copies at once: every weapon is put away, so that what is left to arrive settles the battle.
void duel::cease_fire() {
    for (duelist& each : players)
        each.game.world().each<armament>([](armament& arms) { arms.keep_only({}); });
}

void duel::report() const {
    const std::string fight =
        combat ? fmt::format(
                     ",\"combat\":{{\"objects\":{},\"destroyed\":{},\"missiles\":{},"
                     "\"decided_in_combat\":{},\"health_differs\":{},\"unreported_losses\":{},"
                     "\"held_spent\":{},\"held_but_standing\":{},\"given_at_the_end\":{},\"totals_gap\":{}}}",
                     made, destroyed, missiles, decided_in_combat, health_differs, unreported_losses(),
                     held_spent, held_but_standing, given_at_the_end, totals_gap)
               : fmt::format(",\"money_ahead_of_peer_count\":{}", money_ahead);
    std::string kinds;
    for (const std::string& each : played)
        kinds += fmt::format("{}\"{}\"", kinds.empty() ? "" : ",", each);
    const int dropped_cards = players[0].dropped_cards + players[1].dropped_cards,
              dropped_placements = players[0].dropped_placements + players[1].dropped_placements;
    fmt::print("{{\"matches\":{},\"cut\":{},\"cut_at_end\":{},\"commands\":{},\"lost\":{},\"doubled\":{},"
               "\"dropped_cards\":{},\"dropped_placements\":{},"
               "\"results_agree\":{},\"states_agree\":{},\"booked_as_played\":{}{},\"played\":[{}]}}\n",
               matches, cut.count(), cut_at_end.count(), commands, lost, doubled, dropped_cards,
               dropped_placements, results_agree, states_agree, booked_as_played, fight, kinds);
    if (booked_as_played < matches)
        throw std::runtime_error("the back end booked a match otherwise than it was played");
    if (lost > 0 || doubled > 0 || !results_agree || !states_agree)
        throw std::runtime_error("the two copies of a match differ");
}

} // namespace

void add_duel(CLI::App& lab) {
    struct options {
        float loss = 0.2f;
        float cut = 0;
        float cut_at_end = 0;
        int matches = 2;
        bool combat = false;
        std::vector<std::string> factions;
        std::string map = "classic";
        float fight = 200;
        bool air = false, sea = false, cut_one = false, log = false;
    };
    const auto chosen = std::make_shared<options>();
    CLI::App* command =
        lab.add_subcommand("duel", "Play online matches between two games over a poor network");
    command->add_option("--loss", chosen->loss, "The share of datagrams that is lost")
        ->check(CLI::Range(0., 0.9));
    command->add_option("--cut", chosen->cut, "Seconds in the middle of each match without the server")
        ->check(CLI::Range(0., 60.));
    command
        ->add_option("--cut-at-end", chosen->cut_at_end,
                     "Seconds without the server as each match ends, from the loser's last blow")
        ->check(CLI::Range(0., 60.));
    command->add_option("--matches", chosen->matches, "How many, one after the other")
        ->check(CLI::Range(1, 100));
    command->add_flag("--combat", chosen->combat,
                      "Fight: both build a base, send tanks at the other's buildings and fire missiles");
    const std::vector<std::string> codes{"ir", "ch", "us", "tr", "ru", "nz", "eu", "is", "kr"};
    command->add_option("--factions", chosen->factions, "The two games' factions, such as us,ru")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::IsMember(codes));
    command->add_option("--map", chosen->map, "The kind of map")
        ->check(CLI::IsMember({"classic", "ground", "new-ground"}));
    command->add_option("--fight", chosen->fight, "With combat: seconds of fighting before the cease-fire")
        ->check(CLI::Range(70., 3000.));
    command->add_flag("--air", chosen->air, "With combat: each also builds an airport and sends its sorties");
    command->add_flag("--log", chosen->log, "Print each game's log lines");
    command->add_flag("--sea", chosen->sea, "With combat: each also builds a navy yard and sends its ships");
    command->add_flag("--cut-one", chosen->cut_one, "The cut parts only the first game from the server");
    command->callback([chosen, codes] {
        server::log_only_trouble();
        choices with{.map = chosen->map == "classic"  ? map_kind::classic
                            : chosen->map == "ground" ? map_kind::ground
                                                      : map_kind::new_ground,
                     .fight_time = seconds(chosen->fight),
                     .air = chosen->air,
                     .sea = chosen->sea,
                     .cut_one = chosen->cut_one,
                     .log = chosen->log};
        if (!chosen->factions.empty()) {
            const auto index = [&](const std::string& code) {
                return int(std::ranges::find(codes, code) - codes.begin());
            };
            with.factions = {index(chosen->factions[0]), index(chosen->factions[1])};
        }
        duel contest(chosen->loss, seconds(chosen->cut), seconds(chosen->cut_at_end), chosen->combat, with);
        for (int match = 0; match < chosen->matches; ++match)
            contest.play_match();
        contest.report();
    });
}

} // namespace vx::lab
