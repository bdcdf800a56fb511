// vantorix-lab match: computer players against each other, with no window.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <map>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battleui/result/match_end.h"
#include "core/objects/health.h"
#include "core/objects/strct_obj_base.h"
#include "lab/commands.h"
#include "lab/resident_memory.h"
#include "match/simulation/simulated_match.h"

namespace vx::lab {
namespace {

// What the command line fills in; a field keeps its default when its option is not given.
struct match_options {
    std::vector<std::string> factions;
    std::vector<int> difficulty{1};
    int map = map_kind::classic;
    std::uint64_t seed = 1;
    bool trace = false, check = false;
    // In one process, one after another, with seeds from `seed` up.
    int matches = 1;
};

// FNV-1a over every object and every player's figures.
std::string digest_of(pl_controller& player) {
    // Hashes text rather than raw memory. fmt writes the shortest text that reads back as the same
    // number, so even the smallest drift in a position changes the digest, and so does another
    // order of the objects.
    std::uint64_t hash = 0xcbf29ce484222325;
    const auto add = [&](const std::string& text) {
        for (const unsigned char letter : text)
            hash = (hash ^ letter) * 0x100000001b3;
    };
    for (const auto* each : player.all_objs.all()) {
        const vec3 at = each->position();
        add(fmt::format("{} {} {} {} {};", each->uid.id, at.x, at.y, at.z, each->myhealth->current_health));
    }
    for (const auto& each : player.match.room.players)
        add(fmt::format("{} {} {};", each.damage, each.oil, player.wallet_of(each.netid)->get_safe_money()));
    return fmt::format("{:016x}", hash);
}

// Goes to the error stream, so that standard output holds nothing but JSON lines. Only living
// objects that have an item are counted, sorted by item id.
void print_trace(pl_controller& player) {
    for (const auto& each : player.match.room.players) {
        std::map<std::string, int> owned;
        for (const auto* object : player.all_objs.all())
            if (object->item && object->uid.owner == each.netid && object->alive())
                ++owned[object->item->id];
        std::cerr << fmt::format("{:4.0f}s {} ${} health {} oil {}:", player.game_time(), each.netid,
                                 player.wallet_of(each.netid)->get_safe_money(), each.damage, each.oil);
        for (const auto& [id, count] : owned)
            std::cerr << ' ' << count << 'x' << id;
        std::cerr << '\n';
    }
}

// Up, since the figures bound what a player can do.
std::vector<double> rounded(const std::vector<double>& paces) {
    // Four decimals are kept: 0.03331 becomes 0.0334.
    std::vector<double> kept;
    for (const double pace : paces)
        kept.push_back(std::ceil(pace * 10000) / 10000);
    return kept;
}

// The referee's own reason is a Persian sentence for the player.
std::string reason_of(const pl_controller& player, int winner) {
    // The order decides when several reasons hold: lost health comes before lost buildings, and
    // those before oil. Time is what remains. With teams 0 and 1, 1 - winner is the loser.
    if (player.scores.health(1 - winner).value <= 0)
        return "health";
    if (!player.all_objs.team_has_building(1 - winner))
        return "buildings";
    return player.scores.total(resource::oil, winner).reached() ? "oil" : "time";
}

simulated_match::options setup_of(const match_options& options) {
    const std::size_t seats = options.factions.size(), given = options.difficulty.size();
    // Any other count could not be spread over the seats. Difficulties 1 and 3 for four factions
    // give seats 0 and 1 the first and seats 2 and 3 the second, as seat * 2 / 4 is 0, 0, 1, 1.
    if (given != 1 && given != 2 && given != seats)
        throw std::invalid_argument("give one difficulty, one for each team, or one for each faction");
    simulated_match::options setup{
        .seats = {}, .battle_mode = options.map, .seed = options.seed, .timers = true};
    // Two for four seats are the teams', and the first half of the seats is team 0.
    for (std::size_t seat = 0; seat < seats; ++seat)
        setup.seats.push_back({options.factions[seat], options.difficulty[given == seats ? seat
                                                                          : given == 1   ? 0
                                                                                       : seat * 2 / seats]});
    return setup;
}

// Plays a match to its end in steps of one second, gathers figures between the steps, and prints
// them as one line of JSON.
void play_one(game_content& content, const match_options& options) {
    // std::clock counts processor time, not time on the wall, and it starts before the match is
    // set up, so the setup is included.
    const std::clock_t began = std::clock();
    simulated_match match(content, setup_of(options));
    pl_controller& player = *match[0].player;
    const auto& players = player.match.room.players;
    const seconds length(player.settings.GetFloat("sv_time_game", 0));

    std::vector<int> units_built(players.size());
    // The most buildings destroyed and missiles fired per second of play, whenever the match had ended.
    std::vector<double> building_pace(players.size()), missile_pace(players.size());
    std::vector<int> first_fired(players.size()); // 0 for none
    // The highest serial seen so far, which keeps an object from being counted twice. It moves on
    // for buildings and missiles too, though they are no units. This relies on all() listing older
    // objects before newer ones.
    std::uint64_t newest_counted = 0;
    for (int second = 1; !match[0].result; ++second) {
        // Ten seconds of grace beyond the set length, after which a match that never yields a
        // result is given up: with a length of 600 this throws at second 611.
        if (seconds(second) > length + 10s)
            throw std::runtime_error("the match outlasted its clock");
        // Stops within the second if the result comes, so the last step may be shorter than the
        // others.
        match.run_until([&] { return match[0].result.has_value(); }, 1s);
        for (const auto* each : player.all_objs.all())
            if (each->self().serial() > newest_counted) {
                newest_counted = each->self().serial();
                if (each->item && !each->is(unit_type::building) && !each->is(unit_type::missile))
                    ++units_built[player.get_netid_index(each->uid.owner)];
            }
        for (std::size_t each = 0; each < players.size(); ++each) {
            // The total so far divided by the seconds so far, of which the highest is kept. Three
            // buildings by second 60 make 0.05, and that stands even if the average falls later.
            building_pace[each] =
                std::max(building_pace[each], players[each].building_xplode / double(second));
            missile_pace[each] =
                std::max(missile_pace[each], players[each].nm_shoot_missile / double(second));
            // Accurate to the step: a missile fired during the first second is noted as 1, which
            // leaves 0 free to mean none.
            if (first_fired[each] == 0 && players[each].nm_shoot_missile > 0)
                first_fired[each] = second;
        }
        if (options.trace && (second % 120 == 0 || match[0].result))
            print_trace(player);
    }

    // The one device watches from the side of team 0.
    const int winner = match[0].result->code == result_code::victory ? 0 : 1;
    std::vector<int> built, destroyed, missiles, experience;
    const float first_damage = player.settings.GetFloat("sv_first_damage", 0);
    for (const auto& each : players) {
        built.push_back(each.building_created);
        destroyed.push_back(each.building_xplode);
        missiles.push_back(each.nm_shoot_missile);
        // What this player's own game would report, as its result screen works it out.
        match_state seen = player.match;
        // Changes only a copy of the match state, so each player's result is worked out from their
        // own team's side while the match keeps its own tag.
        seen.team_tag = each.teamtag;
        experience.push_back(match_xp(calculate_damage_result(seen, first_damage), each));
    }
    // The ordered type keeps the fields in the order written here. The line goes out before the
    // checks below, so a failed check still leaves its figures to look at.
    std::cout << nlohmann::ordered_json{{"winner", "team" + std::to_string(winner)},
                                        {"reason", reason_of(player, winner)},
                                        {"game_seconds", std::lround(player.game_time())},
                                        {"cpu_seconds", double(std::clock() - began) / CLOCKS_PER_SEC},
                                        {"buildings_built", built},
                                        {"units_built", units_built},
                                        {"buildings_destroyed", destroyed},
                                        {"most_destroyed_per_s", rounded(building_pace)},
                                        {"missiles_fired", missiles},
                                        {"most_fired_per_s", rounded(missile_pace)},
                                        {"first_fired_s", first_fired},
                                        {"experience", experience},
                                        {"digest", digest_of(player)}}
              << std::endl;

    // The minimum makes one idle player enough to fail the check, whereas for the fallen buildings
    // the maximum lets a single one by any player satisfy it.
    if (options.check && (std::ranges::min(built) == 0 || std::ranges::min(units_built) == 0))
        throw std::runtime_error("a player built no building or no unit");
    if (options.check && std::ranges::max(destroyed) == 0)
        throw std::runtime_error("no building fell");
}

// Several matches end with a line of the memory that the process held after each.
void play(const match_options& options) {
    // One set of content serves all the matches of the process.
    game_content content;
    if (options.matches == 1)
        return play_one(content, options);
    memory_after_matches memory;
    for (int number = 0; number < options.matches; ++number) {
        match_options each = options;
        // Seed 5 with three matches plays seeds 5, 6 and 7, so the second can be played on its own
        // with --seed 6.
        each.seed = options.seed + std::uint64_t(number);
        play_one(content, each);
        memory.note();
    }
    std::cout << nlohmann::ordered_json{{"matches", options.matches},
                                        {"resident_mb", memory.megabytes},
                                        {"growth_after_second", memory.growth()}}
              << std::endl;
    // Comes after the summary is printed, so the measured memory can be read even when this check
    // fails.
    if (options.check)
        memory.require_steady();
}

} // namespace

void add_match(CLI::App& lab) {
    // The callback's copy of this pointer keeps the options alive until parsing, when they are
    // filled and used.
    auto options = std::make_shared<match_options>();
    auto* command = lab.add_subcommand("match", "Plays computer players against each other, with no window");
    // Taken as one comma-separated list, whose order is the order of the seats.
    command->add_option("--factions", options->factions, "Two or four; the first half are team0")
        ->delimiter(',')
        ->required();
    command->add_option("--map", options->map, "0 classic, 1 ground, 2 new ground")->check(CLI::Range(0, 2));
    command->add_option("--seed", options->seed);
    command
        ->add_option("--difficulty", options->difficulty,
                     "From 0 to 3: for all, for each team or for each faction")
        ->delimiter(',')
        ->check(CLI::Range(0, 3));
    command
        ->add_option("--matches", options->matches,
                     "One after another in this process; from two up, "
                     "a last line gives the memory held after each")
        ->check(CLI::Range(1, 1000));
    command->add_flag("--trace", options->trace, "Lists what each player has, every two minutes");
    command->add_flag("--check", options->check,
                      "Fails unless every player builds and buildings fall, and memory stays within 10% of "
                      "what the second match left");
    // Runs during the parse in main, so an exception from play(), such as one for a wrong number
    // of difficulties, ends there as a JSON error and exit code 1.
    command->callback([options] { play(*options); });
}

} // namespace vx::lab
