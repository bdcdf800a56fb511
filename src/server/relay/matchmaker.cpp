/*
 * Puts players into rooms by search, by invitation or by a challenge to a duel, all working on the
 * shared `state.rooms`. Router callbacks lead into `find_room`, `invite`, `accept_invitation` or
 * `make_public`; a new player is seated by `seat_player`, while a merge of two rooms moves whole
 * seats. A room takes players only while its stage is gathering. The seat that fills it moves it
 * on to loading, after which neither a search nor an invitation reaches it. An invitation counts
 * only if the account is in the room's `invited` set.
 */
#include "server/relay/matchmaker.h"

#include "protocol/messages.h"

#include <algorithm>

namespace vx::relaying {
namespace {

constexpr int faction_count = 9;
// A duel goes to the players nearest in experience, not to everyone on the server.
constexpr std::size_t players_challenged = 30;

// The number comes from the client, so both ends are checked: 0 to 8 pass, -1 and 9 fail.
bool is_faction(int index) {
    return index >= 0 && index < faction_count;
}

// `find_room` reads `players[0]` on the strength of this check. The size test must stay ahead of
// the index, or an empty player list would be read past its end.
bool is_sound(const room_model& request) {
    return (request.max_player == 2 || request.max_player == 4) && request.battle_mode >= 0 &&
           request.battle_mode < battle_mode_count && request.players.size() == 1 &&
           is_faction(request.players[0].nm_country);
}

} // namespace

// The callbacks hold `this`, so the matchmaker must stay alive and at the same address for as long
// as the router can call them.
matchmaker::matchmaker(relay_state& state, client_router& router, room_referee& judge)
    : state(state), judge(judge) {
    using enum room_kind;
    router.on<to_server::findroom>([this](session& from, auto& m) { find_room(from, m.room, ranked); });
    router.on<to_server::findroomfriendly>(
        [this](session& from, auto& m) { find_room(from, m.room, invited); });
    router.on<to_server::req_duel>([this](session& from, auto& m) { find_room(from, m.room, duel); });
    router.on<to_server::invitefriend>(
        [this](session& from, auto& m) { invite(from, m.room.room_id, m.invited); });
    router.on<to_server::acceptinvite>(
        [this](session& from, auto& m) { accept_invitation(from, m.room_id, m.player.nm_country); });
    router.on<to_server::unprivate>([this](session& from, auto& m) { make_public(from, m.room_id); });
}

void matchmaker::find_room(session& client, const room_model& request, room_kind kind) {
    if (!is_sound(request))
        return state.refuse(client, "no such size, map kind or faction");
    if (kind != room_kind::ranked && client.profile.is_guest)
        return state.alert(client, guest_refusal);
    // Comes after the checks, so that a refused request changes nothing for the player.
    judge.release(client.account());

    // Only checked fields are taken from the request. Its player list stays behind, because seats
    // are added by `seat_player` alone.
    const room_model wanted{.creator = client.account(),
                            .max_player = request.max_player,
                            .is_private = kind != room_kind::ranked,
                            .is_friendly = kind == room_kind::invited && request.is_friendly,
                            .battle_mode = request.battle_mode};
    const bool duel = kind == room_kind::duel;
    // An invited room is always new, as its creator chooses the guests. The other kinds first try
    // to take one free seat in a room that already waits.
    room* target = kind == room_kind::invited ? nullptr : open_room(wanted, duel, 1);
    if (!target) {
        target = &state.rooms.create(wanted, state.now);
        target->is_duel = duel;
        target->settings.battle_port = state.battle_port_of_new_room();
    }
    seat_player(*target, client, request.players[0].nm_country);

    if (kind == room_kind::invited)
        state.send(client, to_client::yourfriendlyroom{target->id()});
    else
        state.send(client, to_client::youroom{target->id()});
    // One seat means that nobody was waiting for this duel. A player who joined a waiting duel
    // makes it at least two, and no second round of challenges goes out.
    if (duel && target->seats.size() == 1)
        challenge(*target);
}

// The fullest room that fits, and of those the oldest.
room* matchmaker::open_room(const room_model& wanted, bool duel, std::size_t seats_needed,
                            const room* except) {
    room* best = nullptr;
    for (auto& [id, each] : state.rooms) {
        // Duel rooms are private from creation, so a ranked search passes them by. A room with an
        // absent player is skipped too. For a pair, `seats_needed` is 2: a room for four with two
        // seats taken fits, one with three does not.
        const bool fits =
            &each != except && each.stage == room_stage::gathering &&
            (duel ? each.is_duel : !each.settings.is_private) &&
            each.settings.max_player == wanted.max_player &&
            each.settings.battle_mode == wanted.battle_mode &&
            each.seats.size() + seats_needed <= wanted.max_player &&
            std::ranges::none_of(each.seats, [](const seat& s) { return s.absent_since.has_value(); });
        // The two times are swapped on purpose, so that an earlier `stage_since` wins a tie in
        // seats. With one seat each, `best` waiting since 100 and `each` since 90, (1, 100) > (1,
        // 90) holds and the older room takes over.
        if (fits && (!best || std::pair(each.seats.size(), best->stage_since) >
                                  std::pair(best->seats.size(), each.stage_since)))
            best = &each;
    }
    return best;
}

// Only the faction is the client's word; the rest comes from the account.
void matchmaker::seat_player(room& target, const session& client, int faction) {
    const pl_data_lite& known = client.profile.player;
    state.rooms.add_seat(target, {.player = {.conn_id = known.conn_id,
                                             .netid = known.username,
                                             .username = known.username,
                                             .name = known.name,
                                             .clan_name = known.clan_name,
                                             .clan_code = known.clan_code,
                                             .uniqe_code = known.uniqe_code,
                                             .nm_country = faction,
                                             .xp = known.xp,
                                             .battlepass_mode = known.battlepass_mode,
                                             .damage = state.rules.first_damage}});
    begin_loading_if_full(target);
}

// Must follow every addition of seats, since the change of stage is what closes the room to
// searches and invitations.
void matchmaker::begin_loading_if_full(room& target) {
    if (target.full())
        target.enter(room_stage::loading, state.now);
}

void matchmaker::challenge(room& duel) {
    const player_model& challenger = duel.seats.front().player;
    std::vector<const session*> rivals;
    for (const auto& [account, each] : state.registered)
        if (account != challenger.username && !each->profile.is_guest &&
            static_cast<float>(each->profile.player.xp) > state.rules.xp_need_online &&
            !state.in_match(account))
            rivals.push_back(each);

    // The difference is taken in 64 bits, so distant values cannot overflow. For a challenger with
    // 500 xp, rivals with 480, 900 and 510 are 20, 400 and 10 away and sort as 510, 480, 900.
    std::ranges::sort(rivals, {}, [&](const session* rival) {
        return std::abs(std::int64_t{rival->profile.player.xp} - challenger.xp);
    });
    rivals.resize(std::min(rivals.size(), players_challenged));
    const to_client::invite_duel invitation{challenger, duel.describe()};
    for (const session* rival : rivals) {
        // `accept_invitation` looks the account up here, so a message without this entry would
        // lead to an invitation that is declined.
        duel.invited.insert(rival->account());
        state.send(*rival, invitation);
    }
}

void matchmaker::invite(session& client, const std::string& room_id, const std::string& guest) {
    // The game may invite before its first poll, and then names no room.
    const place asked = room_id.empty() ? state.rooms.place_of(client.account())
                                        : state.rooms.place_of(client.account(), room_id);
    if (!asked)
        return state.refuse(client, "an invitation into a room of others");

    // The room travels through the query as an id and not as a pointer, because it may be gone or
    // changed when the answer is handled.
    state.ask(
        client, [account = client.account()](directory& d) { return d.allies_of(account); },
        [this, id = asked.in->id(), guest](session& inviter, const std::vector<std::string>& allies) {
            // If the inviter has left or the room has moved on in the meantime, the invitation
            // lapses without an answer.
            const auto [target, at] = state.rooms.place_of(inviter.account(), id);
            if (!at || target->stage != room_stage::gathering)
                return;
            // Checked before presence, so that asking about a player who is no ally does not tell
            // whether that player is online.
            if (std::ranges::find(allies, guest) == allies.end())
                return decline(inviter, target->describe(),
                               "فقط متحدان خود را می‌توانید دعوت کنید");
            if (!state.online(guest) || state.in_match(guest))
                return decline(inviter, target->describe(), "این بازیکن اکنون در دسترس نیست");
            target->invited.insert(guest);
            state.send(guest, to_client::invitefriend{at->player, target->describe()});
        });
}

// The answer also lifts the lock that the game keeps while an invitation is out.
void matchmaker::decline(const session& client, const room_model& record, std::string reason) {
    state.send(client, to_client::acceptinvite{to_client::invite_failed, record});
    state.alert(client, std::move(reason));
}

void matchmaker::accept_invitation(session& client, const std::string& room_id, int faction) {
    if (!is_faction(faction))
        return state.refuse(client, "no such faction");
    // A repeated acceptance by a player already seated in this room is ignored, so it cannot take
    // a second seat.
    if (state.rooms.place_of(client.account(), room_id))
        return;
    room* target = state.rooms.find(room_id);
    if (!target || target->stage != room_stage::gathering || !target->invited.contains(client.account()))
        return decline(client, {}, "این دعوت دیگر معتبر نیست");

    // Only now is the invitation known to hold; a declined one must leave the player's present
    // standing alone.
    judge.release(client.account());
    seat_player(*target, client, faction);
    // Described after seating, so the record includes the newcomer and any change to loading. It
    // goes to all seats, the newcomer's own among them.
    const to_client::acceptinvite joined{to_client::invite_joined, target->describe()};
    for (const seat& each : target->seats)
        state.send(each.account(), joined);
}

// Only the creator may open a room, and neither a friendly room nor a duel can be opened. From
// then on ranked searches find it.
void matchmaker::make_public(session& client, const std::string& room_id) {
    room* own = state.rooms.place_of(client.account(), room_id).in;
    if (!own || own->stage != room_stage::gathering || own->settings.creator != client.account() ||
        own->settings.is_friendly || own->is_duel)
        return;
    own->settings.is_private = false;

    // Two pairs would otherwise wait in two half-full rooms, each for the other.
    room* other = open_room(own->settings, false, 2, own);
    // Without a match the room simply stays public and waits. Merging is for exactly two seats; a
    // lone player is left for later searches to find.
    if (!other || own->seats.size() != 2)
        return;
    // Whoever moves sits behind those who stay, so a lone player moves in with the pair.
    room& from = other->seats.size() == 2 ? *own : *other;
    // If the other room holds one player, that player joins this pair and makes three of four. If
    // it holds two, this pair moves there and fills it.
    room& into = other->seats.size() == 2 ? *other : *own;
    // Seats are copied, since `from` keeps its own until it is erased. Each copy notes the old
    // room's id before it moves.
    for (seat moved : from.seats) {
        moved.former_room = from.id();
        state.send(moved.account(), to_client::youroom{into.id()});
        state.rooms.add_seat(into, std::move(moved));
    }
    state.rooms.erase(from);
    begin_loading_if_full(into);
}

} // namespace vx::relaying
