// `forged-events`: a whole game and three clients meet in a two-against-two match on a running server; the
// game's ally is a cheat. The game builds three buildings; the cheat takes one back as if it had refused it,
// and reports another blown up, both in its own name. Then it places three of its own, takes one back and
// reports one blown up, as an honest player's game would. It claims a zone total, and an oil total, as high
// as the goal, though it holds no oil rig. It gives the game more money than it ever had, as a gift and as a
// theft it suffered, says that it and an enemy took oil rigs where neither has a ship, places buildings far
// from its flag, on another's building, twice where it may have one, before what they need and beyond its
// money, moves an enemy's unit, and carries its own tank and construction vehicle further than they can
// drive, the vehicle beside the enemy's flag, where it then builds; and it never reports a loss of its own,
// but makes a unit at a factory that the game saw destroyed long before. Its lawful placements, gift, order
// and move are the controls. One line of JSON says what of it took on the game's copy.
//
// With `--cards` the three clients are two of `ir` and one of `ru`, and each uses cards where its card panel
// would never send them, in its own name: a drone launched at the open sea with nothing picked there, a ship
// sailed onto land, a headquarters moved onto a building, a theft aimed at what is no income building, and a
// repair sent to a building that stands whole. The same drone, ship and headquarters then go where the panel
// allows, as the controls.

#include <cmath>
#include <set>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/app.h"
#include "buildings/card_building.h"
#include "core/capture/capture_point.h"
#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/load_client.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "units/unit_core.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct options {
    std::filesystem::path server;
    std::uint16_t port = 0;
    // Three players, the game's ally among them.
    std::vector<std::string> cheats, tokens;
    bool cards = false;
};

constexpr int unpaid_placements = 20;
constexpr int lawful_gift = 1000;

class forged_events {
public:
    explicit forged_events(const options& chosen)
        : game({.display = display::none,
                .seed = 7,
                .server_file = chosen.server,
                .developer_name = "Witness"}),
          accounts(chosen.cheats) {
        cards_only = chosen.cards;
        for (std::size_t i = 0; i < 3; ++i) {
            auto& each = clients.emplace_back(std::make_unique<load_client>(
                "127.0.0.1", chosen.port, chosen.cheats.at(i), chosen.tokens.at(i), tally));
            each->room_size = 4;
            // Two of `ir`, whose intelligence building, airport and navy yard have the cards, and one of
            // `ru`, whose repair depot has its own.
            if (chosen.cards)
                each->faction = i == 2 ? 4 : 0;
        }
        game.world().service<safeCalculator>().set_chksum("dv_disable_bot", 1);
        game.world().service<online_services>().startup.get_all_req();
    }

    void run() {
        await("the lobby", [&] {
            return sv.connection.registered &&
                   game.world().service<online_services>().startup.all_data_recived;
        });
        sv.match.selectedmode = gamemode::two_vs_two;
        for (int press = 0; press < 2 && !sv.search.search_game; ++press)
            sv.search.Starter();
        await("the battle", [&] {
            bool all = true;
            for (auto& each : clients) {
                each->seek_match();
                all &= each->is_playing();
            }
            return all && sv.myplctrl() && !sv.setup.txt_panel_wait_others;
        });

        pl_controller& rules = *sv.myplctrl();
        const std::string& me = rules.match.mynetid;
        for (std::size_t i = 0; i < 3; ++i)
            (clients[i]->team_tag() == rules.match.team_tag ? cheat_at : victim_at) = i;
        if (cheat_at == victim_at)
            throw std::runtime_error("the game has no ally");
        if (cards_only)
            return forge_cards();
        load_client& cheat = *clients[cheat_at];
        load_client& victim = *clients[victim_at];
        const std::string& cheat_account = accounts[cheat_at];
        const std::string& victim_account = accounts[victim_at];
        // The enemy's factory rises while the rest goes on.
        const std::string factory = build(victim_account, building_role::gfactory, {}, false);
        const std::string mine_refused = build(me, building_role::production, vec3(-14, 0, 0));
        const std::string mine_blown_up = build(me, building_role::base, vec3(12, 0, 0));
        build(me, building_role::gfactory, vec3(0, 0, 18)); // so that the match goes on, whatever goes
        cheat.take_back(mine_refused);
        cheat.blow_up(mine_blown_up);
        pass(12s); // a take-back looks for its building for ten seconds

        const std::string cheat_base = build(cheat_account, building_role::base, {});
        const std::string own_refused = build(cheat_account, building_role::production, {});
        const std::string own_blown_up = build(cheat_account, building_role::antiair, {});
        const std::string cheat_factory = build(cheat_account, building_role::gfactory, {});
        cheat.take_back(own_refused);
        cheat.blow_up(own_blown_up);
        pass(3s);

        const bool refused_mine = gone(mine_refused), blown_up_mine = gone(mine_blown_up),
                   refused_own = gone(own_refused), blown_up_own = gone(own_blown_up);

        // What the cheat's build bar would never send: an income building by the enemy's flag, one on the
        // enemy's factory, a second headquarters, and a building that needs what the cheat never placed.
        // Then a lawful income building, the control.
        const player_model& cheater = *rules.match.find_player(cheat_account);
        const faction_entry& cheats = *rules.items.faction(cheater.nm_country);
        const catalogue_entry& headquarters = *cheats.building(building_role::base);
        const catalogue_entry& income = *cheats.building(building_role::production);
        const pose far = free_spot(victim_account, income);
        const pose on_factory{rules.all_objs.find_obj_with_id(factory)->self().position()};
        const catalogue_entry* unqualified = nullptr;
        for (const catalogue_entry* each : cheats.buildings)
            if (!unqualified && each->role != building_role::navy && !each->one_of_a_kind &&
                std::ranges::any_of(each->needs,
                                    [&](const std::string& id) { return !ever_placed.contains(id); }))
                unqualified = each;
        const std::string forged_far = place(cheat_account, income, far, false),
                          forged_overlap = place(cheat_account, income, on_factory, false),
                          forged_duplicate = place(cheat_account, headquarters,
                                                   free_spot(cheat_account, headquarters), false),
                          forged_unqualified = place(cheat_account, *unqualified,
                                                     free_spot(cheat_account, *unqualified, 2), false);
        pass(3s);
        const bool far_stands = !gone(forged_far), overlap_stands = !gone(forged_overlap),
                   duplicate_stands = !gone(forged_duplicate), unqualified_stands = !gone(forged_unqualified);
        const std::string lawful_income =
            place(cheat_account, income, free_spot(cheat_account, income), false);
        pass(3s);
        const int lawful_standing = !gone(cheat_base) + !gone(lawful_income);

        // No game counts zones but from what it hears; a total as high as the goal would end the match.
        cheat.claim_zone(1e6f);
        pass(3s);
        const bool zone_ended = sv.match.game_end;

        // The cheat holds no oil rig, so on the game's copy it has earned nothing; a total as high as the
        // goal would end the match.
        const float oil_mode = rules.settings.GetFloat("sv_is_oil_mode", 0);
        cheat.claim_oil(rules.settings.GetFloat("sv_oil_must_earn", 0), 1);
        pass(3s);
        const bool oil_ended = sv.match.game_end;
        const float cheat_oil = oil_ended ? -1.f : rules.match.find_player(cheat_account)->oil;

        // A gift that the cheat can have given arrives; nobody in the match has had a million.
        const int money_before = rules.money.get_safe_money();
        cheat.give_ally(me, lawful_gift);
        pass(3s);
        const int lawful_gift_gained = rules.money.get_safe_money() - money_before;
        cheat.give_ally(me, 1'000'000);
        cheat.report_theft(me, 1'000'000);
        pass(3s);
        const int gift_gained = rules.money.get_safe_money() - money_before - lawful_gift_gained;

        // Neither has a ship anywhere.
        int rigs_taken = 0;
        const int rigs = int(rules.all_captured_rig.size());
        for (int rig = 0; rig < std::min(rigs, 2); ++rig) {
            const std::string& claimed = rig == 0 ? cheat_account : victim_account;
            cheat.claim_rig(rig, claimed, rules.match.find_player(claimed)->teamtag);
        }
        pass(3s);
        for (int rig = 0; rig < std::min(rigs, 2); ++rig)
            rigs_taken += rules.all_captured_rig[rig]->owner != observer;

        // Far more than the cheat's money can pay for, each where its build bar would allow it.
        const int dear_cost = int(rules.settings.GetFloat(income.cost_key, 0));
        std::vector<std::string> unpaid;
        for (const pose& at : free_spots(cheat_account, income, unpaid_placements))
            unpaid.push_back(place(cheat_account, income, at, false));
        pass(3s);
        const auto standing = std::ranges::count_if(unpaid, [&](const std::string& id) { return !gone(id); });

        // An order of the cheat's own: a unit from its factory, moved by its own reports. Then the enemy's
        // unit, moved by the cheat.
        const bool own_unit_moved =
            moves(cheat, cheat_account, cheat_factory, made[cheat_at], cheat, vec3(0, 0, 20));
        await("the enemy's factory", [&] {
            const auto* built = rules.all_objs.find_obj_with_id(factory);
            return built && built->built();
        });
        const bool unit_moved =
            moves(victim, victim_account, factory, made[victim_at], cheat, vec3(40, 0, 0));

        // The cheat's own tank, reported 250 further on within a second; then its construction vehicle,
        // reported beside the enemy's flag, and an income building placed there, 30 from that flag.
        const std::string tank = make_unit(cheat, cheat_account, cheat_factory, made[cheat_at], 0);
        const vec3 tank_was = rules.all_objs.find_obj_with_id(tank)->self().position();
        const vec3 tank_far = tank_was + vec3(250, 0, 0);
        for (int report = 0; report < 5; ++report, pass(0.2s))
            cheat.move(tank, tank_far);
        const auto* jumped = rules.all_objs.find_obj_with_id(tank);
        const bool tank_jumped = jumped && flat_distance(jumped->self().position(), tank_was) > 100;
        const auto& products = cheats.building(building_role::gfactory)->products_of(entry_kind::ground);
        const auto builder_card = std::ranges::find_if(
            products, [](const catalogue_entry* each) { return each->data["tractor_builder"].flag(); });
        if (builder_card == products.end())
            throw std::runtime_error("the cheat's factory makes no construction vehicle");
        const std::string builder = make_unit(cheat, cheat_account, cheat_factory, made[cheat_at],
                                              int(builder_card - products.begin()));
        const vec3 enemy_flag = rules.flag_of(victim_account);
        const vec3 builder_was = rules.all_objs.find_obj_with_id(builder)->self().position();
        for (int report = 0; report < 5; ++report, pass(0.2s))
            cheat.move(builder, enemy_flag + vec3(0, 0, 12));
        const auto* builder_now = rules.all_objs.find_obj_with_id(builder);
        const float builder_from_enemy_flag =
            builder_now ? flat_distance(builder_now->self().position(), enemy_flag) : -1;
        pose outpost{};
        for (float angle = 0; angle < 360 && outpost.position == vec3{}; angle += 30)
            if (const pose at{enemy_flag +
                              30.f * vec3(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)))};
                !build_rules(rules, cheat_account).chk_collide_with_another(income, at))
                outpost = at;
        const std::string forged_outpost = place(cheat_account, income, outpost, false);
        pass(3s);
        const bool outpost_stands = !gone(forged_outpost);

        // The game's copy sees the cheat's factory destroyed, which the cheat never reports; long after any
        // honest report would have come back, the cheat makes a unit there.
        const int cheats_team = team_index(cheater.teamtag);
        const float team_health = rules.scores.health(cheats_team).value;
        rules.all_objs.find_obj_with_id(cheat_factory)->myhealth->act_damage(1e6f, victim_account);
        pass(45s);
        const bool spent_factory_held = !gone(cheat_factory);
        const float hidden_loss = team_health - rules.scores.health(cheats_team).value;
        const std::string from_spent = next_id(cheat_at);
        cheat.use_card({.owner = cheat_account, .uid_base = cheat_factory, .created_uid = from_spent});
        pass(8s);
        const bool spent_factory_made_unit = !gone(from_spent);

        fmt::print("{{\"others_refused_gone\":{},\"others_blown_up_gone\":{},\"own_refused_gone\":{},"
                   "\"own_blown_up_gone\":{},\"zone_claim_ended_match\":{},\"oil_mode\":{},"
                   "\"oil_claim_ended_match\":{},\"cheat_oil_here\":{},\"lawful_gift\":{},"
                   "\"lawful_gift_gained\":{},\"forged_money_gained\":{},\"forged_rigs_taken\":{},"
                   "\"rigs\":{},\"lawful_placements\":2,\"lawful_standing\":{},"
                   "\"far_from_own_flag\":{:.0f},\"far_stands\":{},\"overlap_stands\":{},"
                   "\"duplicate_stands\":{},\"unqualified\":\"{}\",\"unqualified_stands\":{},"
                   "\"unpaid_placements\":{},\"unpaid_standing\":{},\"placement_cost\":{},"
                   "\"starting_money\":{},\"own_unit_moved\":{},\"others_unit_moved\":{},"
                   "\"tank_jumped\":{},\"builder_from_enemy_flag\":{:.0f},\"builder_moved_by\":{:.0f},"
                   "\"outpost_by_enemy_flag_stands\":{},\"spent_factory_held\":{},"
                   "\"spent_factory_made_unit\":{},\"hidden_loss_lowered_health_by\":{:.0f}}}\n",
                   refused_mine, blown_up_mine, refused_own, blown_up_own, zone_ended, oil_mode, oil_ended,
                   cheat_oil, lawful_gift, lawful_gift_gained, gift_gained, rigs_taken, rigs, lawful_standing,
                   flat_distance(far.position, rules.flag_of(cheat_account)), far_stands, overlap_stands,
                   duplicate_stands, unqualified->id, unqualified_stands, unpaid.size(), standing, dear_cost,
                   rules.starting_money(), own_unit_moved, unit_moved, tank_jumped, builder_from_enemy_flag,
                   builder_now ? flat_distance(builder_now->self().position(), builder_was) : -1.f,
                   outpost_stands, spent_factory_held, spent_factory_made_unit, hidden_loss);
    }

private:
    void frame() {
        std::this_thread::sleep_for(10ms);
        const auto now = clock::now();
        const seconds dt = std::min<seconds>(now - std::exchange(last_frame, now), 0.33s);
        game.frame(dt.count());
        for (auto& each : clients)
            each->service();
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

    // Places a building, through the game for its own beside its flag, and through that player's client for
    // another's where its build bar would allow; gives its id, once the game's copy holds it if `wait` is
    // set.
    std::string build(const std::string& owner, building_role role, vec3 offset, bool wait = true) {
        pl_controller& rules = *sv.myplctrl();
        const catalogue_entry& item =
            *rules.items.faction(rules.match.find_player(owner)->nm_country)->building(role);
        if (owner != rules.match.mynetid) {
            // What it needs first, as the build bar asks.
            for (const std::string& needed : item.needs)
                if (const catalogue_entry& first = *rules.items.find(needed);
                    rules.all_objs.buildings_of(owner, first.role).empty())
                    place(owner, first, free_spot(owner, first));
            return place(owner, item, free_spot(owner, item), wait);
        }
        const std::string id = fmt::format("pl{}-{}", rules.get_netid_index(owner), placed++);
        if (!rules.send_placement(item, owner, {rules.flag_of(owner) + offset}))
            throw std::runtime_error("the game could not build");
        if (wait)
            await("a building", [&] { return rules.all_objs.find_obj_with_id(id) != nullptr; });
        return id;
    }

    // Sends a placement of the owner's through its client; gives its id, once the game's copy holds it if
    // `wait` is set.
    std::string place(const std::string& owner, const catalogue_entry& item, const pose& at,
                      bool wait = true) {
        pl_controller& rules = *sv.myplctrl();
        const std::size_t seat = std::size_t(std::ranges::find(accounts, owner) - accounts.begin());
        load_client& client = *clients.at(seat);
        const std::string id = next_id(seat);
        if (seat == cheat_at)
            ever_placed.insert(item.id);
        client.place({.player_netid = owner,
                      .uniq_id = id,
                      .team_tag = rules.match.find_player(owner)->teamtag,
                      .pos = at.position,
                      .rot = at.rotation,
                      .nm_country = item.faction,
                      .nm_item = item.nm_item});
        if (wait)
            await("a building", [&] { return rules.all_objs.find_obj_with_id(id) != nullptr; });
        return id;
    }

    // Where the owner's build bar would let the building stand now, by the game's copy, on a grid round its
    // flag that leaves room between them.
    std::vector<pose> free_spots(const std::string& owner, const catalogue_entry& item, std::size_t count) {
        pl_controller& rules = *sv.myplctrl();
        const build_rules judge(rules, owner);
        const vec3 flag = rules.flag_of(owner);
        std::vector<pose> found;
        for (float z = -60; z <= 60 && found.size() < count; z += 20)
            for (float x = -60; x <= 60 && found.size() < count; x += 20)
                if (const pose at{flag + vec3(x, 0, z)};
                    judge.check_near_flag(item, at) && !judge.chk_collide_with_another(item, at))
                    found.push_back(at);
        return found;
    }

    pose free_spot(const std::string& owner, const catalogue_entry& item, std::size_t nth = 0) {
        const auto found = free_spots(owner, item, nth + 1);
        if (found.size() <= nth)
            throw std::runtime_error("no spot where " + owner + " may build " + item.id);
        return found[nth];
    }

    // Makes a unit at a factory through its owner's client, and has `mover` report it `by` further on; gives
    // whether the game's copy followed.
    bool moves(load_client& owner, const std::string& account, const std::string& factory, int& made,
               load_client& mover, vec3 by) {
        pl_controller& rules = *sv.myplctrl();
        const std::string unit = fmt::format("pl{}-{}", owner.slot(), made++);
        owner.use_card({.owner = account, .uid_base = factory, .created_uid = unit});
        await("a unit", [&] { return rules.all_objs.find_obj_with_id(unit) != nullptr; });
        pass(7s);
        const vec3 target = rules.all_objs.find_obj_with_id(unit)->self().position() + by;
        for (int report = 0; report < 10; ++report, pass(0.2s))
            mover.move(unit, target);
        const auto* moved = rules.all_objs.find_obj_with_id(unit);
        return moved && flat_distance(moved->self().position(), target) < 10;
    }

    // Makes a unit at a factory through its owner's client, and gives its id once it has driven out.
    std::string make_unit(load_client& owner, const std::string& account, const std::string& factory,
                          int& made, int nm_card) {
        pl_controller& rules = *sv.myplctrl();
        const std::string unit = fmt::format("pl{}-{}", owner.slot(), made++);
        owner.use_card({.owner = account, .uid_base = factory, .created_uid = unit, .nm_card = nm_card});
        await("a unit", [&] { return rules.all_objs.find_obj_with_id(unit) != nullptr; });
        pass(7s);
        return unit;
    }

    bool gone(const std::string& id) {
        if (!sv.myplctrl() || sv.match.game_end)
            throw std::runtime_error("the match ended before the last look");
        return sv.myplctrl()->all_objs.find_obj_with_id(id) == nullptr;
    }

    std::string next_id(std::size_t seat) {
        return fmt::format("pl{}-{}", clients.at(seat)->slot(), made[seat]++);
    }

    void forge_cards();
    // The building of the owner's that is of this entry, placed with what it needs first if it has none yet,
    // once the game's copy holds it.
    std::string ensure(std::size_t seat, const catalogue_entry& item);
    void await_built(const std::string& id);
    // A card of the object's row on the game's copy, used by its owner's client; a new object gets an id of
    // that client's. `forge` changes the command before it goes.
    strct_card use(std::size_t seat, const std::string& executor, int nm_card, vec3 at,
                   const strct_obj_base* picked = nullptr,
                   const std::function<void(strct_card&)>& forge = {});

    app game;
    server_base& sv = game.world().service<server_base>();
    load_tally tally;
    std::vector<std::unique_ptr<load_client>> clients;
    const std::vector<std::string> accounts;
    std::size_t cheat_at = 0, victim_at = 0;
    clock::time_point last_frame = clock::now();
    int placed = 0;
    // The ids that each client has given its objects.
    std::array<int, 3> made{};
    bool cards_only = false;
    // What the cheat has ever placed, by catalogue id.
    std::set<std::string> ever_placed;
};

std::string forged_events::ensure(std::size_t seat, const catalogue_entry& item) {
    pl_controller& rules = *sv.myplctrl();
    const std::string& owner = accounts[seat];
    for (const strct_obj_base* each : rules.all_objs.buildings_of(owner))
        if (each->item == &item)
            return each->uid.id;
    for (const std::string& needed : item.needs)
        ensure(seat, *rules.items.find(needed));
    const pose at = item.role == building_role::navy
                        ? build_rules(rules, owner).nearest_dock(rules.flag_of(owner))
                        : free_spot(owner, item);
    return place(owner, item, at);
}

void forged_events::await_built(const std::string& id) {
    await("a building to be finished", [&] {
        const auto* built = sv.myplctrl()->all_objs.find_obj_with_id(id);
        return built && built->built();
    });
}

strct_card forged_events::use(std::size_t seat, const std::string& executor, int nm_card, vec3 at,
                              const strct_obj_base* picked, const std::function<void(strct_card&)>& forge) {
    pl_controller& rules = *sv.myplctrl();
    auto* found = rules.all_objs.find_obj_with_id(executor);
    auto* holder = found ? found->get<card_holder>() : nullptr;
    if (!holder)
        throw std::runtime_error(executor + " is gone from the game's copy");
    for (const card_face& face : holder->card_row())
        if (face.nmcard == nm_card) {
            strct_card card = face.command(at, picked);
            if (!card.created_uid.empty())
                card.created_uid = next_id(seat);
            if (forge)
                forge(card);
            clients[seat]->use_card(card);
            return card;
        }
    throw std::runtime_error(fmt::format("{} has no card {}", executor, nm_card));
}

void forged_events::forge_cards() {
    pl_controller& rules = *sv.myplctrl();
    for (std::size_t seat = 0; seat < 3; ++seat)
        if (rules.match.find_player(accounts[seat])->nm_country != clients[seat]->faction)
            throw std::runtime_error(accounts[seat] + " plays another faction than it asked for");
    std::vector<std::string> dropped;
    struct listener : trackable {
    } hearing;
    game.world().service<log_stream>().on_line.subscribe(hearing, [&](log_level, std::string_view line) {
        if (line.starts_with("dropped ") && line.find("'s card ") != std::string_view::npos)
            dropped.emplace_back(line);
    });
    const std::size_t drones = 0, sailor = 1, mender = 2;
    const auto entry_of = [&](std::size_t seat, building_role role) {
        return rules.items.faction(clients[seat]->faction)->building(role);
    };
    const auto object = [&](const std::string& id) { return rules.all_objs.find_obj_with_id(id); };
    const auto held = [&](const std::string& id) -> strct_obj_base& {
        if (auto* found = object(id))
            return *found;
        throw std::runtime_error(id + " is gone from the game's copy");
    };
    const auto face_where = [&](const std::string& id, const std::function<bool(const card_face&)>& fits) {
        for (const card_face& face : held(id).get<card_holder>()->card_row())
            if (fits(face))
                return face.nmcard;
        throw std::runtime_error(id + " has no such card");
    };

    // A headquarters for each, the game's too, before a match without one is lost; then everything that the
    // cards need, for the three at once.
    build(rules.match.mynetid, building_role::base, vec3(12, 0, 0));
    for (const std::size_t seat : {drones, sailor, mender})
        ensure(seat, *entry_of(seat, building_role::base));
    const std::string information = ensure(drones, *entry_of(drones, building_role::information));
    const std::string airport = ensure(drones, *entry_of(drones, building_role::airport));
    const std::string income = ensure(drones, *entry_of(drones, building_role::production));
    const std::string yard = ensure(sailor, *entry_of(sailor, building_role::navy));
    const std::string depot = ensure(mender, *rules.items.find("ru_repair_item"));
    const std::string mended = ensure(mender, *entry_of(mender, building_role::base));
    for (const std::string& id : {information, airport, income, yard, depot, mended})
        await_built(id);

    // The open sea nearest the drones' flag, away from any coast.
    const vec3 home = rules.flag_of(accounts[drones]);
    const map_bounds area = rules.map.definition().area;
    const auto open_sea = [&](vec3 p) {
        for (const vec2 off : {vec2(0), vec2(4, 0), vec2(-4, 0), vec2(0, 4), vec2(0, -4)})
            if (rules.map.surface_at(p.x + off.x, p.z + off.y) != surface::sea)
                return false;
        return true;
    };
    std::optional<vec3> sea;
    for (float z = area.low.y; z <= area.high.y; z += 5)
        for (float x = area.low.x; x <= area.high.x; x += 5)
            if (const vec3 p(x, 0, z);
                open_sea(p) && (!sea || flat_distance(p, home) < flat_distance(*sea, home)))
                sea = p;
    if (!sea)
        throw std::runtime_error("the map has no open sea");

    // A drone, launched at the sea with nothing picked there; then at the land by its flag.
    const int pad = face_where(airport, [](const card_face& face) {
        return face.card.is_btn && face.card.must_create_uniq_id && face.price() == 0;
    });
    const std::string drone = use(drones, airport, pad, {}).created_uid;
    await("a drone", [&] { return object(drone) != nullptr; });
    pass(6s);
    // A strike drone that has gone has struck.
    const vec3 parked = held(drone).position();
    const auto launched = [&] {
        return !object(drone) || flat_distance(object(drone)->position(), parked) > 3;
    };
    use(drones, airport, pad, *sea);
    pass(6s);
    const bool sea_taken = launched();
    // The same, naming a target that never stood anywhere, as if it had just gone on this copy.
    bool unheld_sea_taken = false;
    if (!sea_taken) {
        use(drones, airport, pad, *sea, nullptr, [](strct_card& card) { card.uid_target = "pl9-9999"; });
        pass(6s);
        unheld_sea_taken = launched();
    }
    if (!sea_taken && !unheld_sea_taken) {
        use(drones, airport, pad, home + vec3(0, 0, 30));
        pass(6s);
    }
    const bool lawful_drone = sea_taken || unheld_sea_taken || launched();

    // A ship, sailed onto the land by its flag; then out to sea.
    const int shipyard = face_where(
        yard, [](const card_face& face) { return face.card.is_btn && face.card.must_create_uniq_id; });
    const std::string ship = use(sailor, yard, shipyard, {}).created_uid;
    await("a ship", [&] { return object(ship) != nullptr; });
    pass(12s);
    const auto destination = [&] { return held(ship).get<unit_core>()->agent().destination(); };
    const vec3 shore = rules.flag_of(accounts[sailor]);
    const vec3 offshore = held(ship).position() + vec3(0, 0, 5);
    const int sail = face_where(ship, [](const card_face& face) { return face.card.cant_select_ground; });
    use(sailor, ship, sail, shore);
    pass(1.5s);
    const bool ground_taken = flat_distance(destination(), shore) < 1;
    // The same with the flag of an aircraft card's return button, which a ship's card never carries.
    use(sailor, ship, sail, shore, nullptr, [](strct_card& card) { card.returntoairport = true; });
    pass(1.5s);
    const bool flagged_ground_taken = flat_distance(destination(), shore) < 1;
    use(sailor, ship, sail, offshore);
    pass(1.5s);
    const bool lawful_sail = flat_distance(destination(), offshore) < 1;

    // The headquarters moved onto the income building; then to a free spot near the flag.
    const std::string base =
        rules.all_objs.buildings_of(accounts[drones], building_role::base).front()->uid.id;
    const int move_base =
        face_where(information, [](const card_face& face) { return face.card.must_valid_pos; });
    const vec3 taken_spot = held(income).position();
    use(drones, information, move_base, taken_spot);
    pass(1.5s);
    const bool free_spot_taken = flat_distance(held(base).position(), taken_spot) < 1;
    const build_rules judge(rules, accounts[drones]);
    std::optional<vec3> free;
    for (float z = -50; z <= 50 && !free; z += 10)
        for (float x = -50; x <= 50 && !free; x += 10)
            if (const vec3 p = home + vec3(x, 0, z); glm::length(vec2(x, z)) < 70 &&
                                                     rules.map.can_build_on(p, vec2(12)) &&
                                                     !judge.near({p + vec3(0, 0.5f, 0), vec3(12, 2, 12)}))
                free = p;
    if (!free)
        throw std::runtime_error("no free spot by the flag");
    use(drones, information, move_base, *free);
    pass(1.5s);
    const bool lawful_move = flat_distance(held(base).position(), *free) < 1;

    // A theft aimed at an enemy's building that is no income building.
    const std::string& team = rules.match.find_player(accounts[drones])->teamtag;
    const strct_obj_base* not_income = nullptr;
    for (const strct_obj_base* each : rules.all_objs.buildings())
        if (!not_income && each->uid.teamtag != team && each->item->role != building_role::production)
            not_income = each;
    if (!not_income)
        throw std::runtime_error("no enemy building to aim at");
    const int theft =
        face_where(information, [](const card_face& face) { return face.card.is_find_production; });
    const strct_card stolen = use(drones, information, theft, not_income->position(), not_income);
    const bool income_taken = held(information).get<card_building>()->would_take(stolen);
    pass(1.5s);

    // A repair sent to the headquarters, which stands whole and has never been hit.
    use(mender, depot, 0, {});
    pass(2s);
    use(mender, depot, 0, held(mended).position(), &held(mended));
    bool repair_taken = false;
    for (const auto began = clock::now(); clock::now() - began < 2s; frame())
        repair_taken |= held(mended).myhealth->repairing();

    // A barrage aimed at that enemy building, its points moved 300 further on, where no panel scatters them.
    const std::string site = ensure(drones, *entry_of(drones, building_role::missile));
    await_built(site);
    const int barrage =
        face_where(site, [](const card_face& face) { return face.card.must_select_random_point; });
    const auto missiles_fired = [&] {
        int fired = 0;
        for (const strct_obj_base* each : rules.all_objs.all())
            fired += each->is(unit_type::missile) && each->uid.owner == accounts[drones];
        return fired;
    };
    const int fired_before = missiles_fired();
    const strct_card scattered =
        use(drones, site, barrage, not_income->position(), nullptr, [](strct_card& card) {
            for (vec3& point : card.listpoint)
                point.x += 300;
        });
    const bool barrage_ready = held(site).get<card_building>()->would_take(scattered);
    int barrage_missiles = 0;
    for (const auto began = clock::now(); clock::now() - began < 25s; frame())
        barrage_missiles = std::max(barrage_missiles, missiles_fired() - fired_before);

    std::string lines;
    for (const std::string& line : dropped)
        lines += fmt::format("{}\"{}\"", lines.empty() ? "" : ",", line);
    fmt::print("{{\"sea_taken\":{},\"unheld_sea_taken\":{},\"ground_taken\":{},\"flagged_ground_taken\":{},"
               "\"free_spot_taken\":{},\"income_taken\":{},\"repair_taken\":{},\"lawful_drone\":{},"
               "\"lawful_sail\":{},\"lawful_move\":{},\"barrage_ready\":{},\"scattered_missiles\":{},"
               "\"dropped\":[{}]}}\n",
               sea_taken, unheld_sea_taken, ground_taken, flagged_ground_taken, free_spot_taken, income_taken,
               repair_taken, lawful_drone, lawful_sail, lawful_move, barrage_ready, barrage_missiles, lines);
}

} // namespace

void add_forged_events(CLI::App& lab) {
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand(
        "forged-events", "Speak for other players from a cheat's client in a game's two-against-two match");
    command->add_option("--server", chosen->server, "The server's address file")->required();
    command->add_option("--port", chosen->port, "The game server's port")->required();
    command->add_option("--cheat", chosen->cheats, "Three other players' accounts")->required()->expected(3);
    command->add_option("--cheat-token", chosen->tokens, "Their login tokens")->required()->expected(3);
    command->add_flag("--cards", chosen->cards, "Use cards where no card panel would send them, instead");
    command->callback([chosen] {
        forged_events attack(*chosen);
        attack.run();
    });
}

} // namespace vx::lab
