// `duel`: two whole games and a server in real time, with a poor network between them. They search, fight and
// compare results, match after match, and every command is counted on both sides.

#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/app.h"
#include "core/content/catalogue.h"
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
        sv.on_result.subscribe(*this, [this](const verdict& end) { result = end; });
        game.world().service<online_services>().startup.get_all_req();
    }

    app game;
    server_base& sv = game.world().service<server_base>();
    std::map<std::string, int> arrivals;
    std::optional<verdict> result;
};

class duel {
public:
    explicit duel(float loss) : network(host.game_port(), loss) {}

    void play_match();
    void report() const;

private:
    void run_frame();
    bool run_until(const std::function<bool(duelist&)>& done, seconds limit = patience);
    void await(const char* what, const std::function<bool(duelist&)>& done);
    void fight();

    temporary_folder folder;
    // New accounts have no experience, and would meet computer players only.
    server_config config{.folder = folder.path, .settings = json_value::object({{"xp_need_online", -1}})};
    server host{config};
    poor_network network;
    std::array<duelist, 2> players{duelist("North", config, network.port()),
                                   duelist("South", config, network.port())};
    std::chrono::steady_clock::time_point last_frame = std::chrono::steady_clock::now();
    int matches = 0, commands = 0, lost = 0, doubled = 0;
    bool results_agree = true;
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

    // The two take turns to win.
    duelist &winner = players[matches % 2], &loser = players[1 - matches % 2];
    const std::string target = fmt::format("pl{}-0", loser.sv.match.myindex);
    winner.sv.myplctrl()->sv.sv_send_explode_obj({target, winner.sv.match.mynetid});
    await("the result", [](duelist& each) { return each.result.has_value(); });
    results_agree &= winner.result->code == result_code::victory && loser.result->code == result_code::defeat;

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
    // Cards for no object: they take the whole road, and leave the battle as it is.
    std::vector<std::string> sent;
    for (int round = 0; round < cards_each; ++round, run_frame(), run_frame())
        for (duelist& each : players) {
            pl_controller& rules = *each.sv.myplctrl();
            const std::string& id = sent.emplace_back(rules.crt_uniq_id(rules.match.mynetid));
            rules.send_card({.owner = rules.match.mynetid, .created_uid = id});
        }

    const auto buildings = [](duelist& each) { return int(each.sv.myplctrl()->all_objs.buildings().size()); };
    run_until([&](duelist& each) { return each.arrivals.size() == sent.size() && buildings(each) == 2; },
              30s);
    // The server repeats after 3 s what was not acknowledged.
    run_until([](duelist&) { return false; }, 4s);

    commands += int(sent.size()) + 2;
    for (duelist& each : players) {
        lost += std::max(0, 2 - buildings(each));
        doubled += std::max(0, buildings(each) - 2);
        for (const std::string& id : sent) {
            lost += each.arrivals[id] == 0;
            doubled += each.arrivals[id] > 1;
        }
        each.arrivals.clear();
    }
}

void duel::report() const {
    fmt::print("{{\"matches\":{},\"commands\":{},\"lost\":{},\"doubled\":{},\"results_agree\":{}}}\n",
               matches, commands, lost, doubled, results_agree);
    if (lost > 0 || doubled > 0 || !results_agree)
        throw std::runtime_error("the two copies of a match differ");
}

} // namespace

void add_duel(CLI::App& lab) {
    struct options {
        float loss = 0.2f;
        int matches = 2;
    };
    const auto chosen = std::make_shared<options>();
    CLI::App* command =
        lab.add_subcommand("duel", "Play online matches between two games over a poor network");
    command->add_option("--loss", chosen->loss, "The share of datagrams that is lost")
        ->check(CLI::Range(0., 0.9));
    command->add_option("--matches", chosen->matches, "How many, one after the other")
        ->check(CLI::Range(1, 100));
    command->callback([chosen] {
        server::log_only_trouble();
        duel contest(chosen->loss);
        for (int match = 0; match < chosen->matches; ++match)
            contest.play_match();
        contest.report();
    });
}

} // namespace vx::lab
