// Rated matches. Each start gets exactly one result, however often its requests are repeated, and the result
// is what the game server saw or, against computer players, what the time since the start allows.
#include "server/storage/belongings.h"
#include "server/storage/clans.h"
#include "server/storage/secrets.h"
#include "server/storage/witnessed.h"
#include "server/web/operations.h"
#include "server/web/text_rules.h"

#include <algorithm>

namespace vx::web {
namespace {

using storage::match_state;

constexpr int max_total = 2'000'000'000;
constexpr int max_play_time = 6 * 3600;
constexpr int max_count_in_match = 10000;
// Whole seconds on both sides, and the time that a report spends on its way.
constexpr int clock_slack = 5;
// In a match that the game server relayed: the quickest that a player can take every enemy's health and build
// what a match's experience counts. Faster experience is not earned but claimed.
constexpr int fastest_full_match = 120;
// Against computer players, only the time vouches for a result, so a forger who waits it out should book no
// more than the quickest real player that we know of in the same time. Our strongest computer player
// (tools/deep/computer_pace.sh: every pair of factions on the three map kinds) against the weakest, seeds 1
// to 18, won all of 4,374 duels, the quickest after 282 s, and all of 486 matches of two against two, the
// quickest after 378 s. Against the stronger ones (seeds 1 to 12 against the second weakest, 1 to 18 against
// the second strongest, 1 to 6 against itself) it won slower, but earned more, since stronger enemies build
// more to destroy: at most 218.3 experience a second of play (two against two, where each player counts both
// enemies' losses; 134.9 in duels). That most still rose with each six seeds added (192.3 to 218.3), so a
// player may earn a little faster than it; no play of ours by taps came near. Matches run one at a time, so
// these bound what a forger books in an hour: a win each `quickest_computer_win`, and experience at
// `computer_xp_per_second` of the time since each start. A player quicker than any that we measured is not
// refused: a win is due `quickest_computer_win` after the last win booked, not after its own start, and one
// that comes sooner waits (the game repeats it until it is due); only its experience is held to its time. The
// figures move with the rules and the computer players, so measure them again after changing those.
constexpr int quickest_computer_win = 282;
constexpr int computer_xp_per_second = 219;
// No relayed win is booked sooner after another than half the quickest win against computer players:
// opponents who leave at once make a quick win, but no player meets, loads and beats anyone twice so quickly,
// while a second account of the player's own that leaves room after room would, and each win brings a crate.
// A real one that comes sooner waits, as a quick win against computer players does.
constexpr int quickest_win = quickest_computer_win / 2;
// A match's battle statistics, which unlock goals count, are held to its time as its experience is. In the
// same 14,580 matches no player destroyed more than 0.093 buildings a second of play (at whatever second its
// match might have ended; 74 at most in a match), and none fired more than 0.080 missiles a second (104 at
// most; the first after 271 s at the earliest). A player who taps quicker than our strongest computer player
// is allowed twice its pace: 0.186 buildings a second is nearly all that two computer enemies build (0.105 a
// second each at most), and a player destroys no more than its enemies built; 0.16 missiles a second is four
// fifths of one missile site firing its cruise and its ballistic cards each once in the period of its
// quickest card (10 s at the quickest) from the first second, though none stands before about 40 s (its
// headquarters, intelligence building and its own building take 10, 15 and 18 s). So the highest unlock
// goals, 10 buildings and 20 missiles in a match, need at least 54 s and 125 s of it, and a forged loss
// books no more than that pace in its time.
constexpr int buildings_per_1000_seconds = 2 * 93;
constexpr int missiles_per_1000_seconds = 2 * 80;
// How long a win may wait for the game server to learn of the end. The game tells both at once, but a game
// cut off from the game server tells it only when it is back, and the game server keeps the seat of a game
// that it cannot hear for its time-out and disconnect limit (10 s, 19 s and a margin of 3 s) before it ends
// the match without it, and then gives the other games 8 s to speak: a win reported as such a cut began
// reaches the game server, or the match ends without it, within 40 s.
constexpr int result_wait = 60;
// Beyond the match's length: the game server ends a match that runs longer 10 minutes after it.
constexpr int overtime = 15 * 60;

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

// The most experience that a match can earn in so many seconds. Two accounts of one player can agree on a
// relayed match's winner, so the game server's word bounds its experience no better than the time does.
int earnable(const operation_call& call, std::int64_t seconds) {
    const std::int64_t most = call.at.game.max_match_xp;
    seconds = std::max<std::int64_t>(seconds, 0);
    return static_cast<int>(
        std::min({most, most * seconds / fastest_full_match, seconds * computer_xp_per_second}));
}

match_figures bounded(const operation_call& call, match_figures figures, std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    figures.play_time = static_cast<int>(std::min<std::int64_t>(figures.play_time, seconds + clock_slack));
    figures.xp = std::min(figures.xp, earnable(call, seconds));
    figures.buildings = static_cast<int>(
        std::min<std::int64_t>(figures.buildings, seconds * buildings_per_1000_seconds / 1000));
    figures.missiles = static_cast<int>(
        std::min<std::int64_t>(figures.missiles, seconds * missiles_per_1000_seconds / 1000));
    return figures;
}

storage::match_clock clock_of(const operation_call& call) {
    // A match that began before the server kept clocks began at the latest when the account was last seen.
    return storage::match_clock_of(call.t, call.player.uid)
        .value_or(storage::match_clock{.started_at = call.player.last_online});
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
    if (won) {
        storage::add_crate(call.t, player.uid, draw_crate_size(call.at.game.crates), call.at.now());
        storage::match_clock clock = clock_of(call);
        clock.last_win_at = call.at.match_time();
        storage::set_match_clock(call.t, player.uid, clock);
    }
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

reply settle(operation_call& call, const match_figures& figures, match_state booked, match_state reported) {
    if (booked == match_state::unscored) {
        call.player.match = booked;
        call.player.match_bonus = 0;
        storage::save_account(call.t, call.player);
    } else {
        book(call, figures, booked);
    }
    return word(booked == reported ? "updated" : "no_match");
}

// The game server relayed this match: what it saw stands, whatever the report says.
reply end_relayed_match(operation_call& call, match_figures figures, match_state reported,
                        const storage::relayed_seat& seat, storage::match_clock clock) {
    const timestamp now = call.at.match_time();
    if (!seat.rated)
        return settle(call, {}, match_state::unscored, reported);
    if (seat.running()) {
        // A loss may be booked at once: the winners' games are the ones that tell the game server.
        if (reported == match_state::lost)
            return settle(call, bounded(call, figures, now - seat.started_at), match_state::lost, reported);
        if (clock.first_report_at == 0) {
            clock.first_report_at = now;
            storage::set_match_clock(call.t, call.player.uid, clock);
        }
        if (now - clock.first_report_at < result_wait)
            return {.status = 503, .body = "not yet"};
        return settle(call, {}, match_state::unscored, reported);
    }
    figures = bounded(call, figures, seat.ended_at - seat.started_at);
    // Opponents who leave at once make a quick win, but no player meets, loads and builds twice so quickly; a
    // second account of the player's own that leaves room after room would. The game repeats the win until it
    // is due, and one match runs at a time.
    if (seat.won() && now - clock.last_win_at < quickest_win)
        return {.status = 503, .body = "not yet"};
    // Without a winner, only a player who left has lost. One who stayed may have been told of a claim that
    // nobody confirmed, which ends its match as a defeat on its own screen, so its game reports a loss.
    if (seat.winner.empty())
        return reported == match_state::lost && seat.left_early
                   ? settle(call, figures, match_state::lost, reported)
                   : settle(call, {}, match_state::unscored, reported);
    return settle(call, figures, seat.won() ? match_state::won : match_state::lost, reported);
}

// A match against computer players, which only the time since its start can vouch for.
reply end_computer_match(operation_call& call, match_figures figures, match_state reported,
                         const storage::match_clock& clock) {
    const timestamp now = call.at.match_time();
    const std::int64_t elapsed = now - clock.started_at;
    // A loss that comes early books what the time allows; a win waits for its time, answered as one that the
    // game server has not yet seen, which the game repeats. The floor is the server's own and needs no slack,
    // which is for the play time that the game measured.
    if (reported == match_state::won &&
        (now - clock.last_win_at < quickest_computer_win || elapsed + clock_slack < figures.play_time))
        return {.status = 503, .body = "not yet"};
    const std::int64_t seconds =
        std::clamp<std::int64_t>(std::min<std::int64_t>(elapsed, figures.play_time), 0, max_play_time);
    return settle(call, bounded(call, figures, seconds), reported, reported);
}

reply end_match(operation_call& call, match_state outcome) {
    if (auto settled = already_settled(call, outcome))
        return *settled;
    const auto figures = figures_of(call);
    if (!figures)
        return word("invalid");
    const storage::match_clock clock = clock_of(call);
    if (const auto seat = storage::relayed_match_since(call.t, call.player.uid, clock.started_at,
                                                       call.at.game.match_length + overtime))
        return end_relayed_match(call, *figures, outcome, *seat, clock);
    return end_computer_match(call, *figures, outcome, clock);
}

} // namespace

reply start_match(operation_call& call) {
    const std::string id = match_id_of(call.asked);
    const bool running = call.player.match == match_state::running;
    if (id.empty() ? running : id == call.player.match_id)
        return word("start");
    if (running)
        book(call,
             bounded(call, {.xp = call.at.game.exit_xp}, call.at.match_time() - clock_of(call).started_at),
             match_state::lost);

    storage::set_match_clock(call.t, call.player.uid,
                             {.started_at = call.at.match_time(), .last_win_at = clock_of(call).last_win_at});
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
    // The game says so only when its opponent left before it had built anything, and the game server then
    // ends the match without a winner. Of a rated match that the game server relayed, its word stands: a
    // match that it saw lost is a loss, as one given up is, and one that still runs is waited for, however
    // long the game repeats the report.
    if (const auto seat = storage::relayed_match_since(call.t, call.player.uid, clock_of(call).started_at,
                                                       call.at.game.match_length + overtime);
        seat && seat->rated) {
        if (seat->running())
            return {.status = 503, .body = "not yet"};
        if (!seat->winner.empty() && !seat->won())
            return settle(call,
                          bounded(call, {.xp = call.at.game.exit_xp}, seat->ended_at - seat->started_at),
                          match_state::lost, match_state::unscored);
    }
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
