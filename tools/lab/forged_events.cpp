// `forged-events`: a whole game and a cheat's client meet in a match on a running server. The game builds
// three buildings; the cheat takes one back as if it had refused it, and reports another blown up, both in
// its own name. Then it places three of its own, takes one back and reports one blown up, as an honest
// player's game would. Last it claims a zone total, and an oil total, as high as the goal, though it holds no
// oil rig. One line of JSON says which of them went on the game's copy, and whether a claim ended the match.

#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/app.h"
#include "core/content/catalogue.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/load_client.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct options {
    std::filesystem::path server;
    std::uint16_t port = 0;
    std::string cheat, cheat_token;
};

class forged_events {
public:
    explicit forged_events(const options& chosen)
        : game({.display = display::none,
                .seed = 7,
                .server_file = chosen.server,
                .developer_name = "Witness"}),
          cheat("127.0.0.1", chosen.port, chosen.cheat, chosen.cheat_token, tally),
          cheat_account(chosen.cheat) {
        game.world().service<safeCalculator>().set_chksum("dv_disable_bot", 1);
        game.world().service<online_services>().startup.get_all_req();
    }

    void run() {
        await("the lobby", [&] {
            return sv.connection.registered &&
                   game.world().service<online_services>().startup.all_data_recived;
        });
        sv.match.selectedmode = gamemode::one_vs_ons;
        for (int press = 0; press < 2 && !sv.search.search_game; ++press)
            sv.search.Starter();
        await("the battle", [&] {
            cheat.seek_match();
            return cheat.is_playing() && sv.myplctrl() && !sv.setup.txt_panel_wait_others;
        });

        pl_controller& rules = *sv.myplctrl();
        const std::string& me = rules.match.mynetid;
        const std::string mine_refused = build(me, building_role::production, vec3(-14, 0, 0));
        const std::string mine_blown_up = build(me, building_role::base, vec3(12, 0, 0));
        build(me, building_role::gfactory, vec3(0, 0, 18)); // so that the match goes on, whatever goes
        cheat.take_back(mine_refused);
        cheat.blow_up(mine_blown_up);
        pass(12s); // a take-back looks for its building for ten seconds

        const std::string own_refused = build(cheat_account, building_role::production, vec3(-14, 0, 0));
        const std::string own_blown_up = build(cheat_account, building_role::base, vec3(12, 0, 0));
        build(cheat_account, building_role::gfactory, vec3(0, 0, 18));
        cheat.take_back(own_refused);
        cheat.blow_up(own_blown_up);
        pass(3s);

        const bool refused_mine = gone(mine_refused), blown_up_mine = gone(mine_blown_up),
                   refused_own = gone(own_refused), blown_up_own = gone(own_blown_up);

        // No game counts zones but from what it hears; a total as high as the goal would end the match.
        cheat.claim_zone(1e6f);
        pass(3s);
        const bool zone_ended = sv.match.game_end;

        // The cheat holds no oil rig, so on the game's copy it has earned nothing; a total as high as the
        // goal would end the match.
        const float oil_mode = rules.settings.GetFloat("sv_is_oil_mode", 0);
        cheat.claim_oil(rules.settings.GetFloat("sv_oil_must_earn", 0), 1);
        pass(3s);
        fmt::print("{{\"others_refused_gone\":{},\"others_blown_up_gone\":{},\"own_refused_gone\":{},"
                   "\"own_blown_up_gone\":{},\"zone_claim_ended_match\":{},\"oil_mode\":{},"
                   "\"oil_claim_ended_match\":{},\"cheat_oil_here\":{}}}\n",
                   refused_mine, blown_up_mine, refused_own, blown_up_own, zone_ended, oil_mode,
                   sv.match.game_end, sv.match.game_end ? -1.f : rules.match.find_player(cheat_account)->oil);
    }

private:
    void frame() {
        std::this_thread::sleep_for(10ms);
        const auto now = clock::now();
        const seconds dt = std::min<seconds>(now - std::exchange(last_frame, now), 0.33s);
        game.frame(dt.count());
        cheat.service();
    }

    void pass(seconds time) {
        for (const auto began = clock::now(); clock::now() - began < time;)
            frame();
    }

    void await(const char* what, const std::function<bool()>& done) {
        for (const auto began = clock::now(); !done(); frame())
            if (clock::now() - began > 90s)
                throw std::runtime_error(fmt::format("gave up waiting for {}", what));
    }

    // Places a building beside the owner's flag, through the game for its own, and through the cheat for the
    // cheat's; gives its id once the game's copy holds it.
    std::string build(const std::string& owner, building_role role, vec3 offset) {
        pl_controller& rules = *sv.myplctrl();
        const player_model& placer = *rules.match.find_player(owner);
        const catalogue_entry& item = *rules.items.faction(placer.nm_country)->building(role);
        const pose at{rules.flag_of(owner) + offset};
        std::string id;
        if (owner == rules.match.mynetid) {
            id = fmt::format("pl{}-{}", rules.get_netid_index(owner), placed++);
            if (!rules.send_placement(item, owner, at))
                throw std::runtime_error("the game could not build");
        } else {
            id = fmt::format("pl{}-{}", cheat.slot(), cheat_placed++);
            cheat.place({.player_netid = owner,
                         .uniq_id = id,
                         .team_tag = placer.teamtag,
                         .pos = at.position,
                         .nm_country = item.faction,
                         .nm_item = item.nm_item});
        }
        await("a building", [&] { return rules.all_objs.find_obj_with_id(id) != nullptr; });
        return id;
    }

    bool gone(const std::string& id) {
        if (!sv.myplctrl() || sv.match.game_end)
            throw std::runtime_error("the match ended before the last look");
        return sv.myplctrl()->all_objs.find_obj_with_id(id) == nullptr;
    }

    app game;
    server_base& sv = game.world().service<server_base>();
    load_tally tally;
    load_client cheat;
    const std::string cheat_account;
    clock::time_point last_frame = clock::now();
    int placed = 0, cheat_placed = 0;
};

} // namespace

void add_forged_events(CLI::App& lab) {
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand(
        "forged-events", "Take back and blow up a game's buildings from a cheat's client in the same match");
    command->add_option("--server", chosen->server, "The server's address file")->required();
    command->add_option("--port", chosen->port, "The game server's port")->required();
    command->add_option("--cheat", chosen->cheat, "The cheat's account")->required();
    command->add_option("--cheat-token", chosen->cheat_token, "Its login token")->required();
    command->callback([chosen] {
        forged_events attack(*chosen);
        attack.run();
    });
}

} // namespace vx::lab
