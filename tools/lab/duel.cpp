// `duel`: two whole games and a server in real time, with a poor network between them. They search, fight and
// compare results, match after match, and every command is counted on both sides. With a cut, both lose the
// server for a while in the middle of the fight, and go on giving commands all the same.

#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/app.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "desktop/device/temporary_folder.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/poor_network.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "server/server.h"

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

// The id that a player is given next after this one.
std::string id_after(const std::string& id) {
    const std::size_t dash = id.rfind('-');
    return id.substr(0, dash + 1) + std::to_string(std::stoi(id.substr(dash + 1)) + 1);
}

// What both copies of a match must hold alike: every object, where it stands and its health, and each
// player's health level, oil, zones and, unless `money` is false, the money that its last command reported.
std::uint64_t battle_state(const pl_controller& rules, bool money) {
    std::vector<std::string> lines;
    for (const strct_obj_base* each : rules.all_objs.all())
        if (each->alive()) {
            const vec3 at = each->self().position();
            lines.push_back(fmt::format("{} {} {} {} {} {}", each->uid.id, each->uid.owner,
                                        int(each->uid.mytype), std::lround(each->myhealth->current_health),
                                        std::lround(at.x * 10), std::lround(at.z * 10)));
        }
    for (const player_model& each : rules.match.room.players)
        lines.push_back(fmt::format("{} {} {} {} {}", each.username, std::lround(each.damage), each.oil,
                                    each.zone, money ? each.money : 0));
    std::ranges::sort(lines);
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const std::string& line : lines)
        for (const char c : line + '\n')
            hash = (hash ^ std::uint8_t(c)) * 1099511628211u;
    return hash;
}

struct duelist : trackable {
    duelist(const std::string& name, const server_config& host, int game_port)
        : game({.display = display::none,
                .seed = std::uint64_t(name[0]),
                .server_file = host.address_file(),
                .developer_name = name}) {
        auto& store = game.world().service<safeCalculator>();
        store.set_chksum("dv_disable_bot", 1);
        store.set_chksum("dv_custome_sv", 1);
        store.set_chksum("dv_custome_server_port", game_port);
        sv.relay.on_card.subscribe(*this, [this](const strct_card& card) { ++arrivals[card.created_uid]; });
        sv.on_result.subscribe(*this, [this](const verdict& end) {
            result = end;
            // The result screen clears the battle a second later.
            final_state = battle_state(*sv.myplctrl(), false);
        });
        game.world().service<online_services>().startup.get_all_req();
    }

    app game;
    server_base& sv = game.world().service<server_base>();
    std::map<std::string, int> arrivals;
    std::optional<verdict> result;
    std::uint64_t settled_state = 0, final_state = 0;
};

class duel {
public:
    duel(float loss, seconds cut) : network(host.game_port(), loss), cut(cut) {}

    void play_match();
    void report() const;

private:
    void run_frame();
    bool run_until(const std::function<bool(duelist&)>& done, seconds limit = patience);
    void await(const char* what, const std::function<bool(duelist&)>& done);
    void fight();
    void give_commands(std::vector<std::string>& cards, std::vector<std::string>& buildings);

    temporary_folder folder;
    // New accounts have no experience, and would meet computer players only.
    server_config config{.folder = folder.path, .settings = json_value::object({{"xp_need_online", -1}})};
    server host{config};
    poor_network network;
    const seconds cut;
    std::array<duelist, 2> players{duelist("North", config, network.port()),
                                   duelist("South", config, network.port())};
    std::chrono::steady_clock::time_point last_frame = std::chrono::steady_clock::now();
    int matches = 0, commands = 0, lost = 0, doubled = 0;
    std::int64_t money_ahead = std::numeric_limits<std::int64_t>::min();
    bool results_agree = true, states_agree = true;
};

void duel::run_frame() {
    std::this_thread::sleep_for(10ms);
    const auto now = std::chrono::steady_clock::now();
    const seconds dt = std::min<seconds>(now - std::exchange(last_frame, now), 0.33s);
    network.pump();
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
        // The first press may only draw the latency warning.
        for (int press = 0; press < 2 && !each.sv.search.search_game; ++press)
            each.sv.search.Starter();
    }
    await("the battle",
          [](duelist& each) { return each.sv.myplctrl() && !each.sv.setup.txt_panel_wait_others; });
    fight();

    // The two take turns to win: every building of the loser is blown up, which its own copy tells.
    duelist &winner = players[matches % 2], &loser = players[1 - matches % 2];
    pl_controller& rules = *loser.sv.myplctrl();
    for (const strct_obj_base* building : rules.all_objs.buildings_of(loser.sv.match.mynetid))
        rules.sv.sv_send_explode_obj({building->uid.id, winner.sv.match.mynetid});
    await("the result", [](duelist& each) { return each.result.has_value(); });
    results_agree &= winner.result->code == result_code::victory && loser.result->code == result_code::defeat;
    states_agree &= players[0].settled_state == players[1].settled_state &&
                    players[0].final_state == players[1].final_state;

    for (duelist& each : players) {
        each.result.reset();
        each.sv.return_to_menu();
    }
    await("the menu", [](duelist& each) { return each.game.world().scenes().current() == menu_scene; });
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

    commands += int(cards.size() + buildings.size());
    for (duelist& each : players) {
        for (const std::string& id : buildings)
            lost += each.sv.myplctrl()->all_objs.find_obj_with_id(id) == nullptr;
        for (const std::string& id : cards) {
            lost += each.arrivals[id] == 0;
            doubled += each.arrivals[id] > 1;
        }
        each.arrivals.clear();
        each.settled_state = battle_state(*each.sv.myplctrl(), true);
    }
    // How far a player's money ran ahead of what the other copy counts that it can have.
    for (duelist& each : players) {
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
            network.cut_for(std::chrono::duration_cast<std::chrono::milliseconds>(cut));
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

void duel::report() const {
    fmt::print("{{\"matches\":{},\"cut\":{},\"commands\":{},\"lost\":{},\"doubled\":{},\"results_agree\":{},"
               "\"states_agree\":{},\"money_ahead_of_peer_count\":{}}}\n",
               matches, cut.count(), commands, lost, doubled, results_agree, states_agree, money_ahead);
    if (lost > 0 || doubled > 0 || !results_agree || !states_agree)
        throw std::runtime_error("the two copies of a match differ");
}

} // namespace

void add_duel(CLI::App& lab) {
    struct options {
        float loss = 0.2f;
        float cut = 0;
        int matches = 2;
    };
    const auto chosen = std::make_shared<options>();
    CLI::App* command =
        lab.add_subcommand("duel", "Play online matches between two games over a poor network");
    command->add_option("--loss", chosen->loss, "The share of datagrams that is lost")
        ->check(CLI::Range(0., 0.9));
    command->add_option("--cut", chosen->cut, "Seconds in the middle of each match without the server")
        ->check(CLI::Range(0., 60.));
    command->add_option("--matches", chosen->matches, "How many, one after the other")
        ->check(CLI::Range(1, 100));
    command->callback([chosen] {
        server::log_only_trouble();
        duel contest(chosen->loss, seconds(chosen->cut));
        for (int match = 0; match < chosen->matches; ++match)
            contest.play_match();
        contest.report();
    });
}

} // namespace vx::lab
