#include "server/relay/room_referee.h"

#include "protocol/messages.h"
#include "server/relay/recording_store.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;

constexpr auto lobby_absence_limit = 10s;
// On top of the game's own limits, so that a player is never dropped while the game still tries.
constexpr auto disconnect_margin = 3s;
constexpr auto loading_margin = 60s;
constexpr auto match_margin = 10min;
// A game that waits for the start asks every second; one that has stopped asking has given up.
constexpr auto poll_freshness = 5s;
// Each copy of a match finds the end by itself, up to 5 s late, and has better words for it than we do.
constexpr auto result_notice_delay = 8s;
// How long a player who was cut off can still learn the result.
constexpr auto result_lifetime = 3min;
constexpr int history_length = 20;

void copy_figures(const player_model& from, player_model& to) {
    to.damage = from.damage;
    to.oil = from.oil;
    to.zone = from.zone;
    to.money = from.money;
    to.building_xplode = from.building_xplode;
    to.ownerbuilding_xplode = from.ownerbuilding_xplode;
    to.building_created = from.building_created;
    to.nm_shoot_missile = from.nm_shoot_missile;
}

} // namespace

room_referee::room_referee(relay_state& state, client_router& router) : state(state) {
    router.on<to_server::roominfo>([this](session& from, auto& m) { poll(from, m.room_id); });
    router.on<to_server::ready>([this](session& from, auto& m) { ready(from, m.room_id); });
    router.on<to_server::sendmatch>([this](session& from, auto& m) { take_result(from, m.room, m.winner); });
    router.on<to_server::sendreqmatch>([this](session& from, auto&) { send_history(from); });

    const auto leave = [this](session& from, auto& m) {
        if (this->state.rooms.place_of(from.account(), m.room_id))
            release(from.account());
        this->state.send(from, to_client::leaveroom{m.room_id});
    };
    router.on<to_server::leaveroom>(leave);
    router.on<to_server::left>(leave);
}

// Before the match the game's word on its search keeps the seat or gives it up. A match that this server saw
// start keeps its seat whatever the game says: a game gives its search up as it leaves the battle, perhaps
// with its result still to send. A game that says it is not searching is no longer in the battle, so its
// player counts as away until its game speaks of the match again; one restarted into the menu never does, and
// is given up as one that stayed away.
void room_referee::player_connected(session& client, bool searching) {
    const auto [match, at] = state.rooms.place_of(client.account());
    const bool match_began = at && match->stage >= room_stage::running;
    if (!searching && !match_began)
        return release(client.account());
    if (!at)
        return state.send(client, to_client::game_lefted{});
    // One whose word the result still waits for plays on, and its copy catches up with what it missed.
    if (at->player.leftroom ||
        (match->stage == room_stage::over && (match->outcome_told || !is_needed(*match, *at))))
        return tell_outcome(*match, *at);

    at->player.conn_id = client.profile.player.conn_id;
    if (searching)
        match->mark_present(*at, state.now);
    else
        match->mark_absent(*at, state.now);
    state.flush(*match, *at);
}

void room_referee::player_disconnected(const std::string& account) {
    const auto [match, at] = state.rooms.place_of(account);
    if (at && !at->player.leftroom)
        match->mark_absent(*at, state.now);
}

void room_referee::release(const std::string& account) {
    const place held = state.rooms.place_of(account);
    if (!held)
        return;
    // A room that filled just as this player gave up can go on searching, if nobody has begun to load.
    const auto is_loading = [&](const seat& each) { return &each != held.at && each.told_room_ready; };
    if (held.in->stage == room_stage::loading && std::ranges::none_of(held.in->seats, is_loading) &&
        std::ranges::none_of(held.in->seats, [](const seat& each) { return each.player.leftroom; }))
        held.in->enter(room_stage::gathering, state.now);

    if (held.in->stage == room_stage::gathering)
        return vacate(held);
    abandon(*held.in, *held.at);
    state.rooms.forget(account);
}

void room_referee::poll(session& client, const std::string& room_id) {
    const auto [match, at] = state.rooms.place_of(client.account(), room_id);
    if (!at) {
        // A record without players says that the room goes on without this one, and shows nothing of it.
        to_client::roominfo answer;
        if (state.rooms.find(room_id))
            answer.room = room_model{.room_id = room_id};
        // A late poll for a former room must not cancel the search in the present one.
        if (!state.rooms.place_of(client.account()))
            state.send(client, answer);
        return;
    }
    // The record would overwrite the live figures of a running match.
    if (at->in_battle)
        return;
    at->polled_at = state.now;
    at->told_room_ready = match->stage != room_stage::gathering;
    start_if_ready(*match);
    state.send(client, to_client::roominfo{match->describe()});
}

void room_referee::ready(session& client, const std::string& room_id) {
    const auto [match, at] = state.rooms.place_of(client.account(), room_id);
    const bool accepted = at && match->stage != room_stage::gathering;
    state.send(client, to_client::ready{room_id, accepted});
    if (!accepted)
        return;
    at->player.ready = at->told_room_ready = true;
    at->polled_at = state.now;
    start_if_ready(*match);
}

void room_referee::start_if_ready(room& match) {
    const auto is_waiting = [&](const seat& each) {
        return each.player.ready && !each.player.leftroom && !each.absent_since &&
               state.now - each.polled_at <= poll_freshness;
    };
    if (match.stage != room_stage::loading || !std::ranges::all_of(match.seats, is_waiting))
        return;
    match.enter(room_stage::running, state.now);
    match.started_at = state.now;
    for (seat& each : match.seats)
        each.heard_at = each.heard_since = state.now;
    if (const std::size_t lane = state.lane_of(match); lane != 0) {
        lanes_matches.resize(std::max(lanes_matches.size(), lane + 1));
        lanes_matches[lane].push_back(&match);
    }
    match.settings.start_time = format_date_time(state.now);
    spdlog::info("game server: match {} started", match.id());
    state.errands.store(
        [&accounts = state.accounts, record = match.describe()] { accounts.match_began(record); });
}

void room_referee::take_result(session& client, const room_model& reported, const std::string& winner) {
    const auto [match, at] = state.rooms.place_of(client.account(), reported.room_id);
    if (!at || match->stage < room_stage::running || (winner != "team0" && winner != "team1"))
        return state.refuse(client, "a result for no match of its own");
    at->knows_result = at->reported_result = true;
    at->pending.clear();
    if (match->stage == room_stage::over) {
        match->disputed = match->disputed || winner != match->settings.winner;
        return tell_back_end(*match, false);
    }
    for (const player_model& player : reported.players)
        if (seat* same = match->find(player.username))
            copy_figures(player, same->player);
    end(*match, winner);
}

void room_referee::send_history(session& client) {
    state.ask(
        client,
        [account = client.account()](directory& d) { return d.recent_matches(account, history_length); },
        [this](session& to, const std::vector<room_model>& matches) {
            if (matches.empty())
                state.alert(to, "هنوز نبردی برای شما ثبت نشده است");
            for (const room_model& match : matches)
                state.send(to, to_client::resultmatch{match, &match == &matches.back()});
        });
}

void room_referee::vacate(place vacated) {
    room& match = *vacated.in;
    const bool was_creator = vacated.at->account() == match.settings.creator;
    state.rooms.remove_seat(match, vacated.at->account());
    if (match.seats.empty() || (was_creator && match.settings.is_private))
        state.rooms.erase(match);
    else if (was_creator)
        match.settings.creator = match.seats.front().account();
}

void room_referee::abandon(room& match, seat& leaver) {
    if (leaver.player.leftroom)
        return;
    leaver.player.leftroom = true;
    leaver.pending.clear();
    record_presence(match, leaver, data_str_replay::left);

    // A winner who walks away from the result screen must not look like one who gave up.
    if (leaver.player.teamtag == match.settings.winner)
        return;
    const to_client::left notice{leaver.account(), state.next_delivery_number()};
    for (seat& other : match.seats) {
        if (!other.player.leftroom && !other.knows_result) {
            other.pending.add(notice.number, encode(notice));
            state.flush(match, other);
        }
    }
    if (match.stage == room_stage::running &&
        std::ranges::all_of(match.seats, [](const seat& each) { return each.player.leftroom; }))
        end(match, "");
}

// Without a winner the match is recorded, but stays out of the history, which shows only wins and losses.
void room_referee::end(room& match, const std::string& winner) {
    if (const std::size_t lane = state.lane_of(match); lane != 0 && match.stage == room_stage::running)
        std::erase(lanes_matches[lane], &match);
    match.enter(room_stage::over, state.now);
    match.settings.winner = winner;
    spdlog::info("game server: match {} ended, winner: {}", match.id(), winner.empty() ? "none" : winner);

    const room_model record = match.describe();
    match.outcome = record;
    tell_back_end(match, winner.empty());
    if (!winner.empty())
        state.errands.store([&accounts = state.accounts, record] { accounts.save_match(record); });

    replay recording{match.id(),
                     match.started_at,
                     state.now,
                     winner,
                     record.battle_mode,
                     record.players,
                     std::exchange(match.actions, {})};
    if (state.options.recordings_folder.empty())
        return;
    // A recording plays from the start, so its players begin with their first figures.
    for (player_model& player : recording.players) {
        copy_figures({.damage = state.rules.first_damage}, player);
        player.leftroom = false;
    }
    state.errands.store([options = state.options, recording = std::move(recording)] {
        store_recording(options.recordings_folder, options.recordings_kept, recording);
    });
}

// Silence is no consent: a game that claims the win a moment after the start would otherwise win, since its
// opponents' copies play on and say nothing. Every player still in the room whose game reports this end must
// have named the same winner: in a duel both sides, in two against two the winners, since the losers' games
// report nothing there.
bool room_referee::confirmed(const room& match) const {
    const std::string& winner = match.outcome.winner;
    if (winner.empty())
        return true;
    const bool duel = match.seats.size() == 2;
    return std::ranges::all_of(match.seats, [&](const seat& each) {
        return each.player.leftroom || each.reported_result || (!duel && each.player.teamtag != winner);
    });
}

bool room_referee::is_needed(const room& match, const seat& at) const {
    return !match.outcome.winner.empty() && !at.player.leftroom && !at.reported_result &&
           (match.seats.size() == 2 || at.player.teamtag == match.outcome.winner);
}

// One that stayed away as long as a player who is dropped from a running match has left it, as it would have
// had its cut begun a little sooner.
bool room_referee::has_departed(const seat& at) const {
    return at.absent_since && state.now - *at.absent_since > state.rules.disconnect_limit + disconnect_margin;
}

// A game whose word the winner needs, but that has fallen silent or is only just back, may have lost the
// server as the match ended: it is given the time that a cut takes to become a departure, and once back, the
// time that every game has to speak. One that plays on and says nothing denies the claim as before. Waiting
// on for one that has departed would only let the back end's own wait for the result run out.
bool room_referee::is_awaited(const room& match, const seat& at) const {
    return is_needed(match, at) && !has_departed(at) &&
           (at.absent_since || state.now - at.heard_at > silent_after ||
            state.now - at.heard_since < result_notice_delay);
}

void room_referee::settle(room& match) {
    for (seat& each : match.seats)
        if (is_needed(match, each) && has_departed(each)) {
            abandon(match, each);
            for (player_model& told : match.outcome.players)
                told.leftroom |= told.username == each.account();
        }
    tell_back_end(match, true);
}

// A result is one player's word, so the back end books it only when the others' games agree, or have had time
// to say otherwise.
void room_referee::tell_back_end(room& match, bool even_if_unsettled) {
    const auto has_spoken = [&](const player_model& player) {
        const seat* at = match.find(player.username);
        return player.leftroom || (at && at->reported_result);
    };
    if (match.outcome_told ||
        !(even_if_unsettled || match.disputed || std::ranges::all_of(match.outcome.players, has_spoken)))
        return;
    match.outcome_told = true;
    room_model outcome = match.outcome;
    if (match.disputed || !confirmed(match))
        outcome.winner.clear();
    // The back end bounds what a match earns by its length, which ends with the match, not with the wait.
    const auto ago = std::chrono::duration_cast<std::chrono::seconds>(state.now - match.stage_since);
    state.errands.store([&accounts = state.accounts, outcome, ago] { accounts.match_ended(outcome, ago); });
}

void room_referee::tell_outcome(room& match, seat& at) {
    if (match.settings.winner.empty())
        state.send(at.account(), to_client::game_lefted{});
    else
        state.send(at.account(), to_client::game_ended{match.settings.winner, at.player.leftroom});
    at.knows_result = true;
    at.pending.clear();
}

void room_referee::sweep() {
    for (auto next = state.rooms.begin(); next != state.rooms.end();) {
        room& match = (next++)->second;
        if (match.stage != room_stage::running || state.lane_of(match) == 0)
            sweep(match); // which may erase the room
    }
}

// Sweeping every match under the whole hub held all the battle sockets up for a few milliseconds four times a
// second. A running match is never erased; one that ends here leaves the list.
void room_referee::sweep_matches(std::size_t lane) {
    if (lane == 0 || lane >= lanes_matches.size())
        return;
    for (room* match : std::vector(lanes_matches[lane]))
        sweep(*match);
}

void room_referee::sweep(room& match) {
    const auto age = state.now - match.stage_since;
    const auto absent_for = [&](const seat& each, auto limit) {
        return each.absent_since && state.now - *each.absent_since > limit;
    };

    switch (match.stage) {
    case room_stage::gathering:
        for (seat& each : match.seats)
            if (absent_for(each, lobby_absence_limit))
                return vacate({&match, &each});
        break;
    case room_stage::loading:
        if (age > state.rules.start_wait + loading_margin)
            return state.rooms.erase(match);
        break;
    case room_stage::running:
        for (seat& each : match.seats) {
            if (!each.player.leftroom &&
                (each.pending.overflowing() ||
                 absent_for(each, state.rules.disconnect_limit + disconnect_margin))) {
                abandon(match, each);
                tell_outcome(match, each);
            }
        }
        if (match.stage == room_stage::running && age > state.rules.match_length + match_margin)
            end(match, "");
        break;
    case room_stage::over:
        if (age > result_notice_delay &&
            (age > state.rules.time_out + state.rules.disconnect_limit + disconnect_margin +
                       result_notice_delay ||
             std::ranges::none_of(match.seats, [&](const seat& each) { return is_awaited(match, each); })))
            settle(match);
        if (age > result_lifetime)
            return state.rooms.erase(match);
        for (seat& each : match.seats)
            if ((match.outcome_told || !is_needed(match, each)) && age > result_notice_delay &&
                !each.knows_result && !each.player.leftroom)
                tell_outcome(match, each);
        break;
    }

    for (seat& each : match.seats)
        if (const session* to = state.online(each.account()))
            each.pending.send_overdue(state.network, to->id, state.now);
}

void room_referee::end_all() {
    for (auto& [id, match] : state.rooms)
        if (match.stage == room_stage::running)
            end(match, "");
        else if (match.stage == room_stage::over)
            tell_back_end(match, true);
}

void room_referee::record_presence(room& match, const seat& at, data_str_replay change) {
    match.record({state.now, change, object_event{.owner = at.account()}}, 0);
}

} // namespace vx::relaying
