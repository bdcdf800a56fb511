// Rated matches. Each start gets exactly one result, however often its requests are repeated.
#include "server/storage/belongings.h"
#include "server/storage/clans.h"
#include "server/storage/secrets.h"
#include "server/web/operations.h"
#include "server/web/text_rules.h"

#include <algorithm>

namespace vx::web {
namespace {

using storage::match_state;

constexpr int max_total = 2'000'000'000;
constexpr int max_play_time = 6 * 3600;
constexpr int max_count_in_match = 10000;

struct match_figures {
    int faction = 0;
    int xp = 0;
    int play_time = 0; // 0 in the report of a match that was left
    bool flawless = false;
    int buildings = 0;
    int missiles = 0;
};

std::string match_id_of(const request& asked) {
    return clean_text(asked.header(web_header::match_id), 64);
}

bool is_about_last_match(const operation_call& call) {
    const std::string id = match_id_of(call.asked);
    return id.empty() || id == call.player.match_id;
}

void add_to(int& total, int amount) {
    total = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + amount, 0, max_total));
}

void add_experience(account& player, int xp) {
    add_to(player.xp, xp);
    add_to(player.season_xp, xp);
}

std::optional<match_figures> figures_of(const operation_call& call) {
    bool complete = true;
    const auto read = [&](const char* field, int least, int most) {
        const auto value = call.asked.integer(field);
        complete = complete && value;
        return std::clamp(value.value_or(0), least, most);
    };
    const int max_xp = call.at.game.max_match_xp;
    const match_figures figures{.faction = read("nm_country", -1, statistic::factions),
                                .xp = read("xp", -max_xp, max_xp),
                                .play_time = read("play_time", 0, max_play_time),
                                // Despite its name, the field is 1 when a building was lost.
                                .flawless = read("withoutloose_building", 0, 1) == 0,
                                .buildings = read("nm_explode_builidng_country", 0, max_count_in_match),
                                .missiles = read("nm_shoot_missile", 0, max_count_in_match)};
    const bool known_faction = figures.faction >= 0 && figures.faction < statistic::factions;
    return complete && known_faction ? std::optional(figures) : std::nullopt;
}

void update_statistics(transaction& t, int uid, const match_figures& figures, bool won) {
    auto counters = storage::counters_of(t, uid);
    const auto key = [&](const char* family) { return family + std::to_string(figures.faction); };
    const auto get = [&](const char* family) { return counters[key(family)]; };
    const auto set = [&](const char* family, int value) { storage::set_counter(t, uid, key(family), value); };

    const int streak = won ? get(statistic::current_streak) + 1 : 0;
    set(statistic::current_streak, streak);
    set(statistic::longest_streak, std::max(get(statistic::longest_streak), streak));
    set(statistic::most_buildings, std::max(get(statistic::most_buildings), figures.buildings));
    set(statistic::most_missiles, std::max(get(statistic::most_missiles), figures.missiles));
    if (!won)
        return;
    set(statistic::wins, get(statistic::wins) + 1);
    set(statistic::flawless_wins, get(statistic::flawless_wins) + figures.flawless);
    // 0 stands for no win yet.
    const int best = get(statistic::best_win_time), time = std::max(figures.play_time, 1);
    set(statistic::best_win_time, best == 0 ? time : std::min(best, time));
}

int draw_crate_size(const std::vector<crate_rule>& rules) {
    int shares = 0;
    for (const crate_rule& rule : rules)
        shares += rule.share;
    int size = 0;
    for (int drawn = storage::random_below(shares); drawn >= rules[size].share; ++size)
        drawn -= rules[size].share;
    return size;
}

void book(operation_call& call, const match_figures& figures, match_state outcome) {
    account& player = call.player;
    const bool won = outcome == match_state::won;
    player.match = outcome;
    player.match_bonus = std::max(figures.xp, 0);
    player.last_online = call.at.now();
    add_experience(player, figures.xp);
    add_to(player.playtime, figures.play_time);
    add_to(won ? player.wincount : player.loosecount, 1);
    storage::save_account(call.t, player);

    update_statistics(call.t, player.uid, figures, won);
    if (won)
        storage::add_crate(call.t, player.uid, draw_crate_size(call.at.game.crates), call.at.now());
    if (auto clan = storage::clan_by_uid(call.t, player.clan_uid)) {
        add_to(won ? clan->win : clan->loose, 1);
        storage::save_clan(call.t, *clan);
    }
}

// The reply to a result that has no running match to end; a repeat of the booked one is told so again.
std::optional<reply> already_settled(const operation_call& call, match_state outcome) {
    if (!is_about_last_match(call))
        return word("no_match");
    if (call.player.match == match_state::running)
        return std::nullopt;
    return word(call.player.match == outcome ? "updated" : "no_match");
}

reply end_match(operation_call& call, match_state outcome) {
    if (auto settled = already_settled(call, outcome))
        return *settled;
    const auto figures = figures_of(call);
    if (!figures)
        return word("invalid");
    book(call, *figures, outcome);
    return word("updated");
}

} // namespace

reply start_match(operation_call& call) {
    const std::string id = match_id_of(call.asked);
    const bool running = call.player.match == match_state::running;
    if (id.empty() ? running : id == call.player.match_id)
        return word("start");
    if (running)
        book(call, {.xp = call.at.game.exit_xp}, match_state::lost);

    call.player.match_id = id;
    call.player.match = match_state::running;
    call.player.match_bonus = 0;
    call.player.last_online = call.at.now();
    storage::save_account(call.t, call.player);
    return word("start");
}

reply win_match(operation_call& call) {
    return end_match(call, match_state::won);
}

reply lose_match(operation_call& call) {
    return end_match(call, match_state::lost);
}

reply leave_match_unscored(operation_call& call) {
    if (auto settled = already_settled(call, match_state::unscored))
        return *settled;
    call.player.match = match_state::unscored;
    storage::save_account(call.t, call.player);
    return word("updated");
}

reply add_bonus_experience(operation_call& call) {
    const auto xp = call.asked.integer("xp");
    const bool scored = call.player.match == match_state::won || call.player.match == match_state::lost;
    if (!xp || !scored || !is_about_last_match(call))
        return word("no_match");
    add_experience(call.player, std::clamp(*xp, 0, call.player.match_bonus));
    call.player.match_bonus = 0;
    storage::save_account(call.t, call.player);
    return word("updated");
}

} // namespace vx::web
