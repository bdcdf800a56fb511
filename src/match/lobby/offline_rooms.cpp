#include "match/lobby/offline_rooms.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/date_time.h"

namespace vx {
namespace {

// The player's slot is drawn from these; most real searches open a room.
constexpr int rndom_index1v1[] = {0, 0, 0, 1, 1};
constexpr int rndom_index2v2[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3};

// The lobby's waits, in whole seconds, the last left out. The one against one waits for a quarter of an
// hour, as a room that is open to everyone would.
constexpr int lobby_wait_1v1[] = {888, 999};
constexpr int lobby_wait_2v2[] = {15, 25};

constexpr char offline_room_id[] = "offiline mode";

// The room's clock reads as the player's own.
std::string local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto time = date_time_of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                   local.tm_min, std::min(local.tm_sec, 59));
    return format_date_time(
        time.value_or(std::chrono::floor<date_time::duration>(std::chrono::system_clock::now())));
}

bool same_identity(const strct_ai_player& a, const strct_ai_player& b) {
    return a.uid == b.uid && a.name == b.name && a.nm_country == b.nm_country && a.xp == b.xp &&
           a.difficulty == b.difficulty;
}

} // namespace

int offline_rooms::choose_rndom_index1v1() {
    return in.random.pick(rndom_index1v1);
}

int offline_rooms::choose_rndom_index2v2() {
    return in.random.pick(rndom_index2v2);
}

// A stop also clears the skip: nothing else does, and a skip left over from the tutorial, a custom game or a
// search given up would end every later countdown at its first second.
void offline_rooms::stop() {
    stop_routines();
    court_pl_ai.clear();
    court_wait_loby.stop();
    mode2v2offlinecourt.stop();
    skip_to_offline = false;
}

void offline_rooms::open_room(int size) {
    const std::string now = local_now();
    match.room = {.creator = account(),
                  .created_time = now,
                  .start_time = now,
                  .max_player = std::uint16_t(size),
                  .battle_mode = sv.search.selected_action_mode,
                  .players = std::vector<player_model>(size)};
}

void offline_rooms::setdata_player_offline(int nm) {
    const gamemode mode = match.selectedmode;
    if (mode != gamemode::one_vs_ons && mode != gamemode::two_vs_two)
        return;
    match.myname = store.GetString("name", "");
    match.mynetid = offline_netid;
    match.team_tag = (mode == gamemode::two_vs_two ? nm <= 1 : nm == 0) ? "team0" : "team1";
    match.room.players[nm] = {.netid = match.mynetid,
                              .username = account(),
                              .name = match.myname,
                              .nm_country = store.GetInt("nm_country", 0),
                              .xp = store.GetInt("xp", 0),
                              .teamtag = match.team_tag,
                              .damage = store.GetFloat("sv_first_damage", 0)};
    // The player plays the faction that its seat shows, even when the store's changed meanwhile.
    match.nm_country = match.room.players[nm].nm_country;
    match.myindex = nm;
}

void offline_rooms::start_staged() {
    run(match.selectedmode == gamemode::one_vs_ons ? staged_1v1() : staged_2v2());
}

routine offline_rooms::staged_1v1() {
    if (sv.room.connected_to_room)
        sv.room.leaveroom();
    match.offline_mode = true;
    int left = sv.search.get_timer_for_pl_offline();
    match.myindex = choose_rndom_index1v1();
    open_room(2);
    sv.room.roomid = offline_room_id;
    // In the second slot, the player seems to join someone who was waiting.
    if (match.myindex == 1)
        left = 1;
    else {
        setdata_player_offline(0);
        sv.lobby.show_players();
    }
    for (;; --left) {
        sv.search.timer_wait = left;
        if (left < 1 || skip_to_offline)
            break;
        co_await wait(1s);
    }
    setdata_player_offline(match.myindex);
    court_pl_ai.push_back(run(set_ai_player(match.selectedmode, 0, match.myindex)));
    sv.lobby.show_players();
    match.offline_mode = true;
    sv.setup.load_match();
}

routine offline_rooms::staged_2v2(bool lobby_wait) {
    if (sv.room.connected_to_room)
        sv.room.leaveroom();
    match.offline_mode = true;
    const int nm = choose_rndom_index2v2();
    int left = lobby_wait ? in.random.range(lobby_wait_2v2[0], lobby_wait_2v2[1])
                          : sv.search.get_timer_for_pl_offline();
    sv.search.timer_wait = left;
    sv.search.search_game = true;
    // The lobby's wait would fill the room it sits in, whose seats may be fewer than four or taken by
    // real players: it gets a room of its own too, under the id it had.
    open_room(4);
    if (!lobby_wait)
        sv.room.roomid = offline_room_id;
    setdata_player_offline(nm);

    court_pl_ai.clear();
    for (int v = 0; v < 4; ++v)
        court_pl_ai.push_back(
            run(set_ai_player(match.selectedmode, v < nm ? 0 : in.random.range(3, left), nm)));
    if (lobby_wait)
        sv.lobby.show_players();

    const bool novice = !sv.search.chk_xp_need_online();
    for (;;) {
        if (novice && !lobby_wait)
            sv.lobby.show_players();
        if (left < 1 || skip_to_offline)
            break;
        co_await wait(1s);
        if (!online.host.chkping()) {
            sv.search.stop_search_game();
            co_return sv.show_msg("خطا در ارتباط با سرور");
        }
        sv.search.timer_wait = --left;
        // chk_all4playercompleted
        skip_to_offline |= !match.room.players[3].netid.empty();
    }
    if (lobby_wait)
        match.offline_mode = true;
    sv.setup.load_match();
}

void offline_rooms::start_mode_offline1v1() {
    match.offline_mode = true;
    match.myindex = 0;
    open_room(2);
    sv.room.roomid = offline_room_id;
    setdata_player_offline(0);
    sv.lobby.show_players();
    court_pl_ai.push_back(run(set_ai_player(match.selectedmode, 0, 0)));
    sv.lobby.show_players();
    sv.setup.load_match();
}

void offline_rooms::start_mode_offline2v2() {
    mode2v2offlinecourt.restart(start_mode_offline2v2_enum());
}

// The seats fill during the first seconds of the set-up, before the battle scene is built. The room keeps
// its id.
routine offline_rooms::start_mode_offline2v2_enum() {
    sv.search.timer_wait = 0;
    sv.search.search_game = true;
    open_room(4);
    setdata_player_offline(0);
    court_pl_ai.clear();
    match.offline_mode = true;
    for (int v = 0; v < 4; ++v)
        court_pl_ai.push_back(run(set_ai_player(match.selectedmode, in.random.range(1, 4), 0)));
    sv.lobby.show_players();
    sv.setup.load_match();
    co_return;
}

void offline_rooms::chk_and_run_court_loby() {
    court_wait_loby.restart(wait_time_to_offline_mode());
}

void offline_rooms::chk_and_run_court_offlineloby() {
    court_wait_loby.restart(wait_time_to_offline_mode2v2());
}

// Whoever joins the room in time plays online; the server's room info shows them.
routine offline_rooms::wait_time_to_offline_mode() {
    int left = in.random.range(lobby_wait_1v1[0], lobby_wait_1v1[1]);
    match.myindex = choose_rndom_index1v1();
    if (!sv.search.chk_xp_need_online()) {
        if (match.myindex == 1)
            left = 1;
        else {
            match.room.players.resize(match.room.players.size() + 2);
            setdata_player_offline(0);
            sv.lobby.show_players();
        }
    }
    sv.search.timer_wait = left;
    sv.search.search_game = true;
    while (left > 0 && !skip_to_offline) {
        co_await wait(1s);
        // A battle that is loading has its room; the wait would replace it when it ends.
        if (sv.setup.game_ready)
            co_return;
        sv.search.timer_wait = --left;
        if (sv.connection.connected_to_sv())
            sv.room.get_room_info();
        // chk_player_in_room_to_start; an empty record is no full room.
        const room_model& room = match.room;
        const auto seated =
            std::ranges::count_if(room.players, [](auto& each) { return !each.netid.empty(); });
        if (room.max_player > 0 && seated == room.max_player)
            co_return sv.setup.load_match();
    }
    // Two more empty records would make the room one of four, or leave the opponent's seat to a player
    // already in it: the computer player gets a room of two of its own, under the id the room had.
    const int myindex = match.myindex;
    open_room(2);
    if (myindex == 0) {
        setdata_player_offline(0);
        sv.lobby.show_players();
    }
    match.offline_mode = true;
    setdata_player_offline(myindex);
    court_pl_ai.push_back(run(set_ai_player(match.selectedmode, 0, myindex)));
    sv.lobby.show_players();
    sv.setup.load_match();
}

routine offline_rooms::wait_time_to_offline_mode2v2() {
    co_await staged_2v2(true);
}

routine offline_rooms::set_ai_player(gamemode mode, int delay, int pl_index) {
    co_await wait(seconds(delay));
    auto& players = match.room.players;
    const float damage = store.GetFloat("sv_first_damage", 0);
    int slot = -1;
    std::string netid, teamtag;
    if (mode == gamemode::one_vs_ons) {
        slot = 1 - pl_index;
        if (!players[slot].netid.empty())
            co_return;
        netid = "(ai)";
        teamtag = pl_index != 0 ? "team0" : "team1";
    } else if (mode == gamemode::two_vs_two) {
        slot = match.slot_of("");
        if (slot < 0)
            co_return;
        if (!set_player_friend_ai) {
            set_player_friend_ai = true;
            netid = "(ai)";
            teamtag = pl_index > 1 ? "team1" : "team0";
        } else {
            netid = "(ai)" + std::to_string(slot);
            teamtag = pl_index > 1 ? "team0" : "team1";
        }
    } else {
        throw std::logic_error("computer players stand in only in the ranked modes");
    }
    const strct_ai_player identity = find_ai_player();
    players[slot] = {.netid = netid,
                     .username = netid,
                     .name = identity.name,
                     .dificulty = identity.difficulty,
                     .nm_country = identity.nm_country,
                     .xp = identity.xp,
                     .teamtag = teamtag,
                     .damage = damage};
    sv.lobby.show_players();
}

// Identities of a faction that the game lacks are passed over: the battle could not make their player.
// When the downloaded list has none left, the game's own list stands in.
strct_ai_player offline_rooms::find_ai_player() {
    const auto unused = [this](std::vector<strct_ai_player> identities) {
        std::erase_if(identities, [&](const strct_ai_player& each) {
            return std::ranges::any_of(
                       tmp_selected_player,
                       [&](const strct_ai_player& used) { return same_identity(used, each); }) ||
                   !in.service<const catalogue>().faction(each.nm_country);
        });
        return identities;
    };
    auto free = unused(online.downloads.list_ai_players);
    if (free.empty())
        free = unused(built_in_computer_identities());
    const strct_ai_player chosen = in.random.pick(free);
    tmp_selected_player.push_back(chosen);
    return chosen;
}

// The tutorial's script plays the other three, so their ids are not those of computer players.
void offline_rooms::set_ai_learn() {
    match.myname = store.GetString("name", "");
    match.mynetid = offline_netid;
    match.team_tag = "team0";
    match.room = {.battle_mode = sv.search.selected_action_mode, .players = std::vector<player_model>(4)};
    const float damage = store.GetFloat("sv_first_damage", 0);
    auto& players = match.room.players;
    players[0] = {.netid = offline_netid,
                  .name = match.myname,
                  .nm_country = store.GetInt("nm_country", 0),
                  .xp = store.GetInt("xp", 0),
                  .teamtag = "team0",
                  .damage = damage};
    players[1] = {.netid = "ai1", .name = "کشور دوست", .teamtag = "team0", .damage = damage};
    players[2] = {.netid = "ai2", .name = "کشور دشمن یک", .teamtag = "team1", .damage = damage};
    players[3] = {.netid = "ai3", .name = "کشور دشمن دوم", .teamtag = "team1", .damage = damage};
    // The player stays in seat 0, where every search begins.
    match.myindex = 0;
}

} // namespace vx
