// stress: what a battle of two mixed armies costs, and with --render what drawing it costs.

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

#include "battleui/camera/cam_mngr.h"
#include "buildings/game_content.h"
#include "core/map/battle_map.h"
#include "desktop/gl/target.h"
#include "desktop/render/renderer.h"
#include "desktop/window.h"
#include "engine/data/data_node.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/particles/particle_system.h"
#include "lab/commands.h"
#include "lab/driver_share.h"
#include "match/simulation/simulated_match.h"
#include "units/unit_core.h"
#include "units/weapons/armament.h"

namespace vx::lab {
namespace {

constexpr int steps_a_second = 50, heaviest_stretch = 10;
constexpr float spacing = 4.5f, half_gap = 24;
// Each unit is looked at this often, in steps.
constexpr int order_period = 100;
// A frame is drawn this often, in steps: ten a second show every stage of the fight.
constexpr int frame_period = 5;
constexpr glm::ivec2 picture_size{1280, 720};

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

// What draws the battle as the game does, off the screen, with the game's own looks for every object.
struct drawing {
    explicit drawing(int quality) { options.quality = quality; }

    void equip(world& shown) {
        shown.provide(options);
        particles = std::make_unique<particle_system>(shown, effect_library(data_folder() / "effects"));
        shown.provide(*particles);
        renderer = std::make_unique<vx::renderer>(shown);
    }

    // Over the middle of the field, from as high as the player's camera goes.
    void look(world& shown) {
        const quat tilt = euler(50, 0, 0);
        const vec3 sight = tilt * axis::forward;
        shown.create("camera", {sight * (cam_mngr::highest / sight.y), tilt}).add<camera>().viewport =
            picture_size;
    }

    // Gives this thread's CPU time for the frame, and the driver's part of it.
    driver_share::split frame() {
        split.begin();
        particles->advance();
        sheet.bind();
        renderer->draw(picture_size);
        const auto taken = split.end();
        // The driver finishes its work here, so that none of it runs in the next step.
        glFinish();
        return taken;
    }

    window screen{{64, 64}, true};
    graphics_options options;
    std::unique_ptr<particle_system> particles;
    std::unique_ptr<vx::renderer> renderer;
    gl::target sheet{picture_size};
    driver_share split;
};

class battle {
public:
    battle(game_content& content, int units, drawing* drawn)
        : match(content, {.seats = {{"us"}, {"ir"}, {"ru"}, {"ch"}},
                          .battle_mode = map_kind::new_ground,
                          .offline = true,
                          .equip = [drawn](world& shown) {
                              if (drawn)
                                  drawn->equip(shown);
                          }}) {
        if (drawn)
            drawn->look(match[0].world);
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

double rounded(double value, int places) {
    const double scale = std::pow(10, places);
    return std::round(value * scale) / scale;
}

// The middle value and the one that only a twentieth of the frames exceed.
std::pair<double, double> middle_and_high(std::vector<double> values) {
    std::ranges::sort(values);
    return {values[values.size() / 2], values[values.size() * 19 / 20]};
}

struct render_tally {
    std::vector<double> ours_ms, driver_ms;
    int most_draw_calls = 0;

    void add(const driver_share::split& frame, const render_figures& figures) {
        ours_ms.push_back(frame.ours_ms());
        driver_ms.push_back(frame.driver_ms);
        most_draw_calls = std::max(most_draw_calls, figures.draw_calls);
    }
};

void measure(int units, int duration, std::optional<int> render_quality) {
    game_content content;
    // The drawing outlives the battle, whose world leans on its services.
    std::optional<drawing> drawn;
    if (render_quality)
        drawn.emplace(*render_quality);
    battle fight(content, units, drawn ? &*drawn : nullptr);

    std::vector<double> by_second(duration);
    double worst_step = 0;
    render_tally frames;
    for (int step = 0; step < duration * steps_a_second; ++step) {
        const double cost = fight.step(step);
        by_second[step / steps_a_second] += cost;
        worst_step = std::max(worst_step, cost);
        if (drawn && step % frame_period == 0)
            frames.add(drawn->frame(), drawn->renderer->figures());
    }

    const int stretch = std::min(duration, heaviest_stretch);
    double heaviest = 0;
    for (auto from = by_second.begin(); from + stretch <= by_second.end(); ++from)
        heaviest = std::max(heaviest, std::accumulate(from, from + stretch, 0.0) / stretch);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::ordered_json result{{"units", units},
                                  {"alive_at_end", fight.alive()},
                                  {"cpu_per_game_second", rounded(heaviest, 4)},
                                  {"worst_step_ms", rounded(worst_step * 1e3, 2)},
                                  {"peak_rss_mb", usage.ru_maxrss / 1024}};
    if (drawn) {
        const auto [ours, ours_high] = middle_and_high(frames.ours_ms);
        const auto [driver, driver_high] = middle_and_high(frames.driver_ms);
        result["frames"] = frames.ours_ms.size();
        result["draw_calls"] = frames.most_draw_calls;
        result["frame_cpu_ms"] = rounded(ours, 2);
        result["frame_cpu_ms_p95"] = rounded(ours_high, 2);
        // Without the kernel's sampling, the driver's time is counted as ours, and this is null.
        result["driver_cpu_ms"] = drawn->split.sampling() ? nlohmann::json(rounded(driver, 2)) : nullptr;
    }
    std::cout << result << std::endl;
}

} // namespace

void add_stress(CLI::App& lab) {
    auto* command = lab.add_subcommand("stress", "Measures a battle of two mixed armies");
    auto* units = command->add_option("--units", "Of both armies together")
                      ->default_val(1264)
                      ->check(CLI::Range(2, 100000));
    auto* duration =
        command->add_option("--seconds", "Of game time")->default_val(60)->check(CLI::Range(1, 3600));
    auto render = std::make_shared<bool>(false);
    command->add_flag("--render", *render, "Also draws the battle off the screen, and times its frames");
    auto* quality = command->add_option("--quality", "Of the pictures, from 0 to 4")
                        ->default_val(graphics_options{}.quality)
                        ->check(CLI::Range(0, 4));
    command->callback([=] {
        measure(units->as<int>(), duration->as<int>(),
                *render ? std::optional(quality->as<int>()) : std::nullopt);
    });
}

} // namespace vx::lab
