// `effects DIR [NAME...]`: films each particle effect, as a row of frames on a contact sheet.

#include <algorithm>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "desktop/render/stage.h"
#include "engine/graphics/effects.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

constexpr glm::ivec2 tile{300, 220};
constexpr int rows_on_sheet = 5;
// As shares of the effect's length.
constexpr float moments[] = {0.03f, 0.12f, 0.25f, 0.45f, 0.75f};

// Trails show only on something that moves.
struct circler final : component {
    void awake() override { fixed_update(); }
    void fixed_update() override {
        const quat turn = angle_axis(float(game_time()) * 120, axis::up);
        self().set_local_pose({turn * vec3(-3, 0, 0), turn});
    }
};

void film(stage& set, const std::string& name, gl::snapshot& sheet, int row) {
    const effect_definition* effect = set.particles.effects().find(name);
    if (!effect)
        throw std::runtime_error("there is no effect called " + name);
    const effect_layer& last = effect->back();
    float length = 0.5f;
    for (const auto& layer : *effect)
        if (layer.facing != particle_facing::ground)
            length = std::max(length, layer.life.y + layer.delay.y / 2);

    // Each in a place of its own, away from what the last one left.
    object& spot = set.world.create(name, {set.particles.focus() + vec3(60, 0, 0)});
    set.look_at(spot.position() + axis::up, last.around_camera > 0 ? 16 : 5);
    set.run_for(40ms);
    if (name == "tracer") {
        play_tracer(set.world, spot.position() + vec3(-4, 1, 0), spot.position() + vec3(6, 1, 0));
        length = 0.2f;
    } else if (last.count > 0) {
        play_effect(set.world, name, {spot.position(), euler(0, 90, 0)});
    } else {
        object& source = spot.create_child("source");
        source.add<effect_emitter>(name);
        if (last.spacing > 0 && last.rate < 10)
            source.add<circler>();
        length *= 2;
    }

    float elapsed = 0;
    for (int column = 0; const float moment : moments) {
        set.run_for(seconds(moment * length - std::exchange(elapsed, moment * length)));
        sheet.paste(set.picture(tile), tile * glm::ivec2(column++, row));
    }
    spot.destroy();
    set.run_for(6s);
}

void film_all(const std::filesystem::path& folder, std::vector<std::string> names) {
    stage set;
    set.options.post_effects = false;
    set.add_ground(6000, rgb(0x7c9058));
    if (names.empty())
        names = set.particles.effects().names();

    for (std::size_t first = 0; first < names.size(); first += rows_on_sheet) {
        const int rows = std::min(rows_on_sheet, int(names.size() - first));
        auto sheet = gl::snapshot::blank(tile * glm::ivec2(std::size(moments), rows));
        for (int row = 0; row < rows; ++row)
            film(set, names[first + row], sheet, row);
        const auto file = folder / fmt::format("effects_{}.png", first / rows_on_sheet);
        sheet.save_png(file);
        fmt::print("{}: {}\n", file.string(), fmt::join(std::span(names).subspan(first, rows), ", "));
    }
    fmt::print("{{\"effects\": {}}}\n", names.size());
}

} // namespace

void add_effect_sheets(CLI::App& lab) {
    auto folder = std::make_shared<std::filesystem::path>();
    auto names = std::make_shared<std::vector<std::string>>();
    auto* command = lab.add_subcommand("effects", "Films the particle effects on contact sheets");
    command->add_option("DIR", *folder, "Where the sheets go")->required();
    command->add_option("NAME", *names, "Only these effects");
    command->callback([=] { film_all(*folder, *names); });
}

} // namespace vx::lab
