// cards: plays every card of a faction, and checks that it has an effect on both worlds and is paid once.
//
// A card has an effect on a world when that world comes to differ from the same match without the card. Cards
// that only appear after another one, such as a new unit's, are then played in turn, after the plays that led
// to them.

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "buildings/game_content.h"
#include "core/cards/card_holder.h"
#include "lab/cards/proving_ground.h"
#include "lab/cards/world_state.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

constexpr seconds between_samples = 0.2s, patience = 90s;

// A match that is sampled as it goes, and only runs as far as it is asked to.
class watched_match : trackable {
public:
    struct sample {
        std::array<std::size_t, 2> state;
        // All that has left each device's wallet.
        std::array<int, 2> spent;
    };

    watched_match(game_content& content, const std::string& faction, const std::vector<play>& prelude)
        : match(content, faction, prelude) {
        for (std::size_t i = 0; i < 2; ++i) {
            pl_controller& player = *match[i].player;
            player.on_money_report.subscribe(*this, [this, i] { ++reports[i]; });
            player.money.on_changed.subscribe(*this, [this, i, before = match[i].money()]() mutable {
                spent[i] += std::max(0, std::exchange(before, match[i].money()) - match[i].money());
            });
        }
    }

    sample at(std::size_t index) {
        while (samples.size() <= index) {
            match.run_for(between_samples);
            samples.push_back({{world_state(*match[0].player, std::min(price, spent[0])) + reports[0],
                                world_state(*match[1].player, 0) + reports[1]},
                               spent});
        }
        return samples[index];
    }

    proving_ground match;
    int price = 0;

private:
    std::array<int, 2> spent{};
    // A spy's report changes nothing, but has to arrive.
    std::array<std::size_t, 2> reports{};
    std::vector<sample> samples;
};

class card_survey {
public:
    card_survey(game_content& content, std::string faction) : content(content), faction(std::move(faction)) {
        check_the_check();
        proving_ground start(content, this->faction, {});
        note_cards(start, {});
        // Some cards begin on a cool-down.
        play wait{.settling_time = 0s};
        for (const auto& each : start.cards())
            wait.settling_time = std::max(wait.settling_time, seconds(each.face.remain_time + 1));
        start.run_for(wait.settling_time);
        note_cards(start, {wait});

        for (; !waiting.empty(); waiting.pop_front())
            try_all(waiting.front());
        for (const auto& card : seen)
            if (!queued.contains(card))
                without_effect.push_back(card + ": never usable");
    }

    std::set<std::string> seen;
    std::vector<std::string> without_effect;

private:
    // The cards that these plays have brought out, each with the spots that it may be used on.
    struct situation {
        std::vector<play> prelude;
        std::vector<std::pair<play, std::vector<std::size_t>>> cards;
    };

    // A card that is sent but does nothing must leave no trace, or every card would pass.
    void check_the_check() {
        watched_match control(content, faction, {}), trial(content, faction, {});
        const card_face face = trial.match.cards().back().face;
        strct_card dud = face.command({});
        dud.nm_card = -1;
        face.mybase->serverdata(dud);
        for (std::size_t i = 0; i < 60; ++i)
            if (trial.at(i).state != control.at(i).state)
                throw std::runtime_error("two runs of the same match differ, so effects cannot be told");
    }

    void note_cards(proving_ground& match, std::vector<play> prelude) {
        situation found{std::move(prelude)};
        for (const auto& [use, face] : match.cards()) {
            seen.insert(use.card);
            if (face.choosed || queued.contains(use.card))
                continue;
            std::vector<std::size_t> spots;
            for (std::size_t spot = 0; spot < match.spots.size(); ++spot)
                if (match.allows(face, spot))
                    spots.push_back(spot);
            if (!spots.empty() && queued.insert(use.card).second)
                found.cards.emplace_back(use, std::move(spots));
        }
        if (!found.cards.empty())
            waiting.push_back(std::move(found));
    }

    void try_all(const situation& from) {
        watched_match control(content, faction, from.prelude);
        for (auto [use, spots] : from.cards) {
            std::string fault = no_effect;
            for (std::size_t i = 0; i < spots.size() && fault.starts_with(no_effect); ++i) {
                use.spot = spots[i];
                fault = try_card(from.prelude, use, control);
            }
            if (!fault.empty())
                without_effect.push_back(use.card + ": " + fault);
        }
    }

    // Gives what is wrong, or nothing.
    std::string try_card(std::vector<play> prelude, const play& use, watched_match& control) {
        watched_match trial(content, faction, prelude);
        trial.price = trial.match.use(use);
        prelude.push_back(use);

        const auto samples_in = [](seconds time) { return std::size_t(std::lround(time / between_samples)); };
        const std::size_t settled = samples_in(use.settling_time) - 1;
        std::array<bool, 2> changed{};
        std::size_t next = 0;
        for (; next <= settled || (!(changed[0] && changed[1]) && next < samples_in(patience)); ++next) {
            for (std::size_t i = 0; i < 2; ++i)
                changed[i] |= trial.at(next).state[i] != control.at(next).state[i];
            if (next == settled)
                note_cards(trial.match, prelude);
        }

        const auto extra = [&](std::size_t i) { return trial.at(next).spent[i] - control.at(next).spent[i]; };
        if (!changed[0] || !changed[1])
            return no_effect + (changed[0]   ? " on the peer's world"
                                : changed[1] ? " on the owner's world"
                                             : "");
        if (extra(0) != trial.price)
            return "cost " + std::to_string(extra(0)) + " in place of " + std::to_string(trial.price);
        // The peer may lose other sums, to a hack.
        return trial.price > 0 && extra(1) == trial.price ? "the peer paid too" : "";
    }

    inline static const std::string no_effect = "no effect";
    game_content& content;
    const std::string faction;
    std::set<std::string> queued;
    std::deque<situation> waiting;
};

} // namespace

void add_cards(CLI::App& lab) {
    auto* command = lab.add_subcommand("cards", "Plays every card of a faction on two joined worlds");
    auto* faction = command->add_option("--faction", "Its code, such as us")->required();
    auto* list = command->add_flag("--list")->description("Prints the cards first");
    command->callback([=] {
        game_content content;
        const card_survey survey(content, faction->as<std::string>());
        for (const auto& card : survey.seen)
            if (*list)
                std::cout << card << '\n';
        std::cout << nlohmann::json{{"buildings",
                                     content.items.faction(faction->as<std::string>())->buildings.size()},
                                    {"cards", survey.seen.size()},
                                    {"without_effect", survey.without_effect}}
                  << std::endl;
        if (!survey.without_effect.empty())
            throw CLI::RuntimeError();
    });
}

} // namespace vx::lab
