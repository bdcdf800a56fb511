// vantorix-lab monkey: seeded random taps and drags over the real app, through its own hit test, to shake out
// crashes and leaks in screens that no script visits in that order.

#include <cmath>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/device/app_lifecycle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/drive/script_commands.h"
#include "lab/resident_memory.h"
#include "match/server_base.h"

namespace vx::lab {
namespace {

struct monkey_options {
    int actions = 100'000;
    // Menus and battles take turns, this many taps and drags each.
    int turn = 2'000;
    std::uint64_t seed = 1;
};

const std::vector<std::string> factions{"ir", "ch", "us", "tr", "ru", "nz", "eu", "is", "kr"};

struct tally {
    int taps = 0, drags = 0, on_controls = 0, in_battle = 0, battles = 0, quits = 0;
    // Held as each battle starts.
    std::vector<double> resident;
};

class monkey {
public:
    explicit monkey(const monkey_options& chosen)
        : options(chosen), random(chosen.seed), game(drive_options{.seed = chosen.seed}) {
        // The first launch, as far as the home screen; the taps do the rest.
        run.to_home(game);
    }

    tally play() {
        for (int done = 0; done < options.actions; ++done) {
            // Within a battle's turn, a battle that has ended is followed by another, after some taps on what
            // came after it.
            if (done % options.turn == 0 || (battle_turn(done) && done % 100 == 0 && !in_battle()))
                take_turn(battle_turn(done));
            act();
            rest();
            if (game.app().world().service<app_lifecycle>().quit_requested()) {
                // The player has left the game, and starts it again.
                ++counts.quits;
                game.restart();
            }
        }
        return counts;
    }

    int frames() const { return game.frames; }
    int launches() const { return game.launches; }

private:
    bool battle_turn(int done) const { return done / options.turn % 2 == 1; }
    server_base& coordinator() { return game.app().world().service<server_base>(); }
    bool in_battle() { return coordinator().myplctrl() != nullptr; }

    // A battle's turn starts one, against a computer, unless the taps have already started one. A menu's
    // turn leaves a running battle by its pause button, as a player would, when the button is in reach.
    void take_turn(bool battle) {
        if (battle && !in_battle()) {
            const std::string first = pick(factions), second = pick(factions);
            const char* maps[] = {"", " ground", " new-ground"};
            try {
                run(game, fmt::format("battle {},{}:{}{} money 20000", first, second, between(0, 3),
                                      maps[between(0, 2)]));
                ++counts.battles;
                counts.resident.push_back(resident_megabytes());
            } catch (const script_error& refused) {
                // A search or a dialog that the taps opened can hold the coordinator; the taps go on.
                std::cerr << "no battle: " << refused.what() << '\n';
            }
        } else if (!battle && in_battle()) {
            for (const char* each : {"tap pause", "tap yes"})
                try {
                    run(game, each);
                } catch (const script_error&) {
                    break;
                }
        }
    }

    // Half the touches aim at something that reacts, lest most of them fall on empty panels.
    vec2 place() {
        const vec2 size = game.app().canvas().size();
        if (between(0, 1) == 0) {
            std::vector<ui::rect> controls;
            gather(game.app().canvas().tree(), controls);
            if (!controls.empty()) {
                ++counts.on_controls;
                const ui::rect box = controls[std::size_t(between(0, int(controls.size()) - 1))];
                return box.point({share(), share()});
            }
        }
        return {share() * size.x, share() * size.y};
    }

    void gather(ui::widget& from, std::vector<ui::rect>& controls) {
        if (!from.visible() || !from.touchable)
            return;
        if (from.reacts() && from.enabled() && !from.visible_bounds().empty())
            controls.push_back(from.visible_bounds());
        for (const auto& each : from.children())
            gather(*each, controls);
    }

    void act() {
        counts.in_battle += in_battle();
        const vec2 at = place();
        const bool drag = between(0, 3) == 0;
        ++(drag ? counts.drags : counts.taps);
        const vec2 size = game.app().canvas().size();
        const int launch = game.launches;
        game.press(at);
        for (int step = drag ? between(1, 3) : 0; step > 0 && game.launches == launch; --step)
            game.move_to(glm::clamp(at + vec2(share() - 0.5f, share() - 0.5f) * size, vec2(0), size - 1.f));
        // A touch can start the game again, which lifts the finger.
        if (game.launches == launch)
            game.release();
    }

    // Mostly the next touch follows at once; now and then the game runs on for a few seconds.
    void rest() {
        const int roll = between(0, 99);
        game.wait(roll < 80 ? 0 : roll < 97 ? 0.3f : 3.f);
    }

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
    float share() { return std::uniform_real_distribution(0.f, 1.f)(random); }
    const std::string& pick(const std::vector<std::string>& from) {
        return from[std::size_t(between(0, int(from.size()) - 1))];
    }

    monkey_options options;
    std::mt19937_64 random;
    driver game;
    command_runner run;
    tally counts;
};

void play(const monkey_options& options) {
    if (options.actions < 0 || options.turn < 1)
        throw std::invalid_argument("the counts must be positive");
    monkey player(options);
    const tally counts = player.play();
    const auto& held = counts.resident;
    const auto megabytes = [](double amount) { return std::round(amount * 10) / 10; };
    std::cout
        << nlohmann::ordered_json{{"taps", counts.taps},
                                  {"drags", counts.drags},
                                  {"on_controls", counts.on_controls},
                                  {"in_battle", counts.in_battle},
                                  {"battles_started", counts.battles},
                                  {"quits", counts.quits},
                                  {"launches", player.launches()},
                                  {"frames", player.frames()},
                                  {"resident_mb_at_second_battle", held.size() > 1 ? megabytes(held[1]) : 0},
                                  {"resident_mb_at_last_battle", held.empty() ? 0 : megabytes(held.back())}}
        << std::endl;
}

} // namespace

void add_monkey(CLI::App& lab) {
    auto options = std::make_shared<monkey_options>();
    auto* command =
        lab.add_subcommand("monkey", "Random taps and drags over menus and battles, off the screen");
    command->add_option("--actions", options->actions, "Taps and drags in all");
    command->add_option("--turn", options->turn, "Taps and drags in menus, then in a battle, by turns");
    command->add_option("--seed", options->seed, "For the touches and for the app");
    command->callback([options] { play(*options); });
}

} // namespace vx::lab
