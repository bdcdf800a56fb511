// stress: what a battle of two mixed armies costs, without drawing.

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "buildings/game_content.h"
#include "core/map/battle_map.h"
#include "lab/commands.h"
#include "match/simulation/simulated_match.h"
#include "units/unit_core.h"
#include "units/weapons/armament.h"

namespace vx::lab {
namespace {

constexpr int steps_a_second = 50, heaviest_stretch = 10;
constexpr float spacing = 4.5f, half_gap = 24;
// Each unit is looked at this often, in steps.
constexpr int order_period = 100;

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Half tanks, and the rest one of every armed vehicle in turn.
std::vector<const catalogue_entry*> army_of(const faction_entry& faction) {
    const auto* tank =
        *std::ranges::find_if(faction.ground, [](auto* each) { return each->is_like("tank"); });
    std::vector<const catalogue_entry*> mix;
    for (const auto* each : faction.ground)
        if (!each->modules.empty())
            mix.insert(mix.end(), {tank, each});
    return mix;
}

// The free places of one half of the map, nearest to the front first.
std::vector<vec3> places_of(const battle_map& map, float side) {
    const map_bounds& area = map.definition().area;
    std::vector<vec3> places;
    for (float depth = half_gap; depth < area.size().y / 2; depth += spacing)
        for (float x = area.low.x; x < area.high.x; x += spacing)
            if (const vec3 at(x, 0, depth * side); map.can_build_on(at, vec2(2.5f)))
                places.push_back(at);
    return places;
}

class battle {
public:
    battle(game_content& content, int units)
        : match(content, {.seats = {{"us"}, {"ir"}, {"ru"}, {"ch"}},
                          .battle_mode = map_kind::new_ground,
                          .offline = true}) {
        for (int team = 0; team < 2; ++team) {
            const float side = match.flag(team * 2).z < 0 ? -1 : 1;
            const auto places = places_of(match[0].player->map, side);
            const std::size_t count = (units + team) / 2;
            if (count > places.size())
                throw std::runtime_error("the map has room for " + std::to_string(places.size()) +
                                         " units a side");
            for (std::size_t i = 0; i < count; ++i) {
                const int slot = team * 2 + int(i % 2);
                const auto mix =
                    army_of(*content.items.faction(match[0].match.room.players[slot].nm_country));
                const std::string id = match.put(slot, mix[i / 2 % mix.size()]->id,
                                                 {places[i], euler(0, side < 0 ? 0 : 180, 0)});
                army.emplace_back(match[0].find(id)->get<unit_core>());
                // Factories make units at different moments, so their radars do not all sweep in one step.
                if (army.size() % (units / 25 + 1) == 0)
                    match.run_for(seconds(step_time));
            }
        }
    }

    // Gives the CPU time of the step and of its orders. Choosing them is the players' work, and is left out.
    double step(int number) {
        std::vector<std::pair<std::string, std::string>> orders;
        for (std::size_t i = number % order_period; i < army.size(); i += order_period)
            if (const auto* target = army[i] ? new_target_for(*army[i]) : nullptr)
                orders.emplace_back(army[i]->myuid().id, target->uid.id);

        const double before = cpu_seconds();
        for (const auto& [unit, target] : orders)
            match.use_card(unit, unit_core::attack_card, {}, target);
        match[0].world.advance(step_time);
        return cpu_seconds() - before;
    }

    long alive() const {
        return std::ranges::count_if(army, [](auto& unit) { return unit && unit->entry().alive(); });
    }

private:
    // The nearest enemy, for a living unit without a living target.
    const strct_obj_base* new_target_for(const unit_core& unit) {
        if (!unit.entry().alive() || (unit.enemy_target && unit.enemy_target->alive()))
            return nullptr;
        near.clear();
        for (float range = 32; near.empty() && range < 600; range *= 1.25f)
            scan_for_enemies(unit.entry(), range, near);
        return near.empty() ? nullptr : strct_obj_base::of(*near[0].shape);
    }

    simulated_match match;
    std::vector<handle<unit_core>> army;
    std::vector<contact> near;
};

void measure(int units, int duration) {
    game_content content;
    battle fight(content, units);

    std::vector<double> by_second(duration);
    double worst_step = 0;
    for (int step = 0; step < duration * steps_a_second; ++step) {
        const double cost = fight.step(step);
        by_second[step / steps_a_second] += cost;
        worst_step = std::max(worst_step, cost);
    }

    const int stretch = std::min(duration, heaviest_stretch);
    double heaviest = 0;
    for (auto from = by_second.begin(); from + stretch <= by_second.end(); ++from)
        heaviest = std::max(heaviest, std::accumulate(from, from + stretch, 0.0) / stretch);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << nlohmann::ordered_json{{"units", units},
                                        {"alive_at_end", fight.alive()},
                                        {"cpu_per_game_second", std::round(heaviest * 1e4) / 1e4},
                                        {"worst_step_ms", std::round(worst_step * 1e5) / 100},
                                        {"peak_rss_mb", usage.ru_maxrss / 1024}}
              << std::endl;
}

} // namespace

void add_stress(CLI::App& lab) {
    auto* command = lab.add_subcommand("stress", "Measures a battle of two mixed armies");
    auto* units = command->add_option("--units", "Of both armies together")
                      ->default_val(1264)
                      ->check(CLI::Range(2, 100000));
    auto* duration =
        command->add_option("--seconds", "Of game time")->default_val(60)->check(CLI::Range(1, 3600));
    command->callback([=] { measure(units->as<int>(), duration->as<int>()); });
}

} // namespace vx::lab
