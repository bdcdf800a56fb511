/*
 * Takes text lines, reports and voice from clients and passes them to the players who should get
 * them. A typed line is checked, cleaned and charged to its sender's allowance, then rebuilt from
 * the server's own data before it goes to the world or to a room. World lines stay for a while in
 * a list that serves both new arrivals and reports, whereas room lines are recorded with their
 * match.
 */
#include "server/relay/chat_service.h"

#include "protocol/server_messages.h"
#include "server/web/text_rules.h"

#include <algorithm>

namespace vx::relaying {
namespace {

constexpr std::size_t max_line_bytes = 1000; // about 500 Persian letters
constexpr std::size_t lines_kept = 500;      // for reports
constexpr std::size_t lines_shown_on_arrival = 20;
constexpr std::size_t max_voice_chunk = 17 + 1024; // its header and its samples

} // namespace

chat_service::chat_service(relay_state& state, client_router& router) : state(state) {
    router.on<to_server::chat_msg>([this](session& from, auto& m) { post(from, m.line); });
    router.on<to_server::report_chat_msg>([this](session& from, auto& m) { report(from, m.line); });
    router.on<to_server::voice>([this](session& from, auto& m) { speak(from, m); });
}

void chat_service::send_recent_lines(const session& client) {
    // With 7 lines kept this starts at the first, with 500 at the 481st; without the min, a short
    // list would be entered before its beginning.
    for (auto each = recent.end() - std::min(recent.size(), lines_shown_on_arrival); each != recent.end();
         ++each) {
        to_client::chat_msg message{each->line};
        // Set on a copy. MsgTime keeps the time of posting, which a later report must quote.
        message.line.svTime = format_date_time(state.now);
        state.send(client, message);
    }
}

void chat_service::post(session& client, const strct_chat_msg& typed) {
    const account_profile& sender = client.profile;
    if (sender.chat_banned)
        return state.alert(client, "چت متنی توسط مدیر برای شما مسدود شده است");
    if (state.rules.chat_locked)
        return state.alert(client, "چت متنی فعلا در دسترس نیست");
    if (sender.is_guest)
        return state.alert(client, guest_refusal);
    // Every reader is shown the line, so nothing in it may drive their terminal or turn their screen around.
    std::string text = web::clean_text(web::strip_controls(typed.MsgText));
    // Measured in bytes after cleaning, so 1000 passes and 1001 does not. Lines refused up to here
    // cost nothing of the allowance.
    if (text.empty() || text.size() > max_line_bytes)
        return state.alert(client, "پیام نا معتبر!");
    // Told as the game tells a chat that is closed for the moment, which it is for this player.
    if (!may_post(client.account()))
        return state.alert(client, "چت متنی فعلا در دسترس نیست");

    const std::string time = format_date_time(state.now);
    // Name, rank, clan and the administrator mark come from the profile, not from what the client
    // sent, so a player cannot pose as another.
    const strct_chat_msg line{.SenderId = client.account(),
                              .SenderName = sender.player.name,
                              .sender_xp = sender.player.xp,
                              .have_battlepass = typed.MsgType == chat_type_world, // as every game sends them
                              .is_admin = sender.is_admin,
                              .Senderclan = sender.player.clan_name,
                              .Senderclanpic = sender.clan_picture,
                              .MsgText = std::move(text),
                              .MsgTime = time,
                              .svTime = time,
                              .MsgType = typed.MsgType};
    if (typed.MsgType == chat_type_world)
        post_to_world(line);
    else if (typed.MsgType == chat_type_battle)
        post_to_room(client, line, typed);
    else
        state.refuse(client, "a kind of chat that no game shows");
}

bool chat_service::may_post(const std::string& account) {
    const int per_minute = state.options.chat_lines_per_minute;
    if (per_minute <= 0)
        return true;
    using namespace std::chrono_literals;
    // At 20 lines a minute a line costs 3 s. A rested account can post 20 at once, which puts its
    // time 60 s ahead; the 21st would make it 63 s and is refused until 3 s have passed.
    const auto cost = std::chrono::milliseconds(60s) / per_minute;
    if (++lines_since_sweep >= 4096) {
        // Dropping an entry that is not after now loses nothing, since max below treats it like a
        // new one. The sweep must come before the reference into the map is taken.
        lines_since_sweep = 0;
        std::erase_if(lines_whole_at, [&](const auto& entry) { return entry.second <= state.now; });
    }
    date_time& whole = lines_whole_at[account];
    const date_time next = std::max(whole, state.now) + cost;
    if (next - state.now > 60s)
        return false;
    // Stored only on success, so refused attempts do not lengthen the wait.
    whole = next;
    return true;
}

void chat_service::post_to_world(const strct_chat_msg& line) {
    recent.push_back({line});
    // The 501st line pushes out the oldest, which can then no longer be reported.
    if (recent.size() > lines_kept)
        recent.pop_front();
    const bytes packet = encode(to_client::chat_msg{line});
    for (const auto& [account, each] : state.registered)
        if (!state.in_match(account))
            state.network.send(each->id, packet, send_mode::reliable);
}

void chat_service::post_to_room(session& client, strct_chat_msg line, const strct_chat_msg& typed) {
    const auto [match, at] = state.rooms.place_of(client.account(), typed.RoomId);
    // No seat means the sender is not in that room; this must be checked before match and at are
    // used.
    if (!at)
        return state.refuse(client, "chat for a room of others");
    line.RoomId = match->id();
    line.TeamTag = at->player.teamtag;
    line.ToPlayer = typed.ToPlayer;
    // A named player turns the line into one for the sender's whole team, not for that player
    // alone. The name must belong to someone in the match with the same team tag.
    const bool ally_only = !line.ToPlayer.empty();
    if (const seat* ally = match->find(line.ToPlayer);
        ally_only && (!ally || ally->player.teamtag != line.TeamTag))
        return state.refuse(client, "an ally line for no ally");

    const bytes packet = encode(to_client::chat_msg{line});
    for (const seat& each : match->seats)
        if (const session* to = state.online(each.account());
            to && !each.player.leftroom && (!ally_only || each.player.teamtag == line.TeamTag))
            state.network.send(to->id, packet, send_mode::reliable);
    // Comes last because it moves the line away, after the packet has been encoded from it.
    match->record({state.now, data_str_replay::chat, std::move(line)}, packet.size());
}

// Only a line that was really posted can be reported, so nobody can put words into another's mouth.
void chat_service::report(session& client, const strct_chat_msg& quoted) {
    if (client.profile.is_guest || client.profile.chat_banned)
        return state.refuse(client, "a report from a player who cannot chat");
    const auto found = std::ranges::find_if(recent, [&](const world_line& each) {
        // Sender, time and text must all agree with a kept line. svTime is left out because it
        // differs for those who were shown the line on arrival.
        return each.line.SenderId == quoted.SenderId && each.line.MsgTime == quoted.MsgTime &&
               each.line.MsgText == quoted.MsgText;
    });
    if (found == recent.end())
        return state.alert(client, "این پیام دیگر قابل گزارش نیست");
    // The insert succeeds once per account and line, so a repeated report is dropped silently. The
    // errand takes its own copy of the line and does not depend on the entry staying in the list.
    if (found->reporters.insert(client.account()).second)
        state.errands.store([&accounts = state.accounts, reporter = client.account(), line = found->line] {
            accounts.report_chat(reporter, line);
        });
}

void chat_service::speak(session& client, to_server::voice& message) {
    const auto [match, at] = state.rooms.place_of(client.account(), message.room_id);
    if (!at || message.chunk.size() > max_voice_chunk || state.rules.voice_locked ||
        client.profile.voice_banned || client.profile.is_guest)
        return state.refuse(client, "voice that is not allowed");

    const player_model& speaker = at->player;
    // Team, spawn name and room are taken from the speaker's seat. The chunk is moved out here, so
    // its size has to be checked earlier.
    const bytes packet = encode(to_client::voice{speaker.teamtag, message.to_all, std::move(message.chunk),
                                                 speaker.nm_spawn, match->id()});
    // Unlike text, voice is not sent back to its sender, whose seat is recognised by its address.
    // Without to_all it reaches the speaker's team only.
    for (const seat& each : match->seats)
        if (const session* to = state.online(each.account());
            to && &each != at && !each.player.leftroom &&
            (message.to_all || each.player.teamtag == speaker.teamtag))
            state.network.send(to->id, packet, send_mode::unreliable);
}

} // namespace vx::relaying
