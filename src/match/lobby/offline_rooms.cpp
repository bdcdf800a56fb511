#include "match/lobby/offline_rooms.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/date_time.h"

namespace vx {
namespace {

// The player's slot is drawn from these; most real searches open a room.
constexpr int choose_rndom_index1v1[] = {0, 0, 0, 1, 1};
constexpr int choose_rndom_index2v2[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3};

// The lobby's waits, in whole seconds, the last left out. The one against one waits for a quarter of an
// hour, as a room that is open to everyone would.
constexpr int lobby_wait_1v1[] = {888, 999};
constexpr int lobby_wait_2v2[] = {15, 25};

} // namespace

void offline_rooms::stop() {
    stop_routines();
    court_wait_loby.stop();
    skip_to_offline = false;
    tmp_selected_player.clear();
}

void offline_rooms::open_room(int size, int myindex) {
    sv.room.leaveroom();
    sv.room.roomid = "offiline mode";
    const std::string now =
        format_date_time(std::chrono::floor<date_time::duration>(std::chrono::system_clock::now()));
    match.room = {.creator = account(),
                  .created_time = now,
                  .start_time = now,
                  .max_player = std::uint16_t(size),
                  .battle_mode = sv.search.selected_action_mode,
                  .players = std::vector<player_model>(size)};
    match.offline_mode = true;
    match.mynetid = offline_netid;
    match.myindex = myindex;
    match.team_tag = myindex < size / 2 ? "team0" : "team1";
}

void offline_rooms::setdata_player_offline() {
    player_model& me = match.room.players[match.myindex] = sv.room.local_player();
    me.netid = match.mynetid;
    me.teamtag = match.team_tag;
    me.damage = store.GetFloat("sv_first_damage", 0);
    match.nm_country = me.nm_country;
    sv.lobby.show_players();
}

void offline_rooms::start_staged() {
    run(match.selectedmode == gamemode::one_vs_ons ? staged_1v1() : staged_2v2());
}

routine offline_rooms::staged_1v1() {
    open_room(2, in.random.pick(choose_rndom_index1v1));
    // In the second slot, the player seems to join someone who was waiting.
    int left = match.myindex == 1 ? 1 : sv.search.get_timer_for_pl_offline();
    if (match.myindex == 0)
        setdata_player_offline();
    for (; (sv.search.timer_wait = left) >= 1 && !skip_to_offline; --left)
        co_await wait(1s);
    setdata_player_offline();
    run(set_ai_player(0));
    sv.setup.load_match();
}

routine offline_rooms::staged_2v2(bool lobby_wait) {
    const int myindex = in.random.pick(choose_rndom_index2v2);
    int left = lobby_wait ? in.random.range(lobby_wait_2v2[0], lobby_wait_2v2[1])
                          : sv.search.get_timer_for_pl_offline();
    // The lobby's wait leaves the server's room at once too, so its seats are not kept.
    open_room(4, myindex);
    setdata_player_offline();
    for (int slot = 0; slot < 4; ++slot)
        run(set_ai_player(slot < match.myindex ? 0 : in.random.range(3, left)));

    for (; (sv.search.timer_wait = left) >= 1 && !skip_to_offline; --left) {
        co_await wait(1s);
        if (!online.host.chkping()) {
            sv.search.stop_search_game();
            co_return sv.show_msg("خطا در ارتباط با سرور");
        }
        skip_to_offline |= !match.room.players[3].netid.empty();
    }
    match.offline_mode = true;
    sv.setup.load_match();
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
    const int myindex = in.random.pick(choose_rndom_index1v1);
    const bool stays_offline = !sv.search.chk_xp_need_online();
    if (stays_offline && myindex == 1)
        left = 1;
    else if (stays_offline) {
        open_room(2, 0);
        setdata_player_offline();
    }
    sv.search.search_game = true;
    for (; (sv.search.timer_wait = left) > 0 && !skip_to_offline; --left) {
        co_await wait(1s);
        // The search may have filled the room meanwhile.
        if (sv.setup.game_ready)
            co_return;
        if (sv.connection.connected_to_sv())
            sv.room.get_room_info();
        const room_model& room = match.room;
        const auto seated =
            std::ranges::count_if(room.players, [](auto& each) { return !each.netid.empty(); });
        if (!match.offline_mode && room.max_player > 0 && seated == room.max_player)
            co_return sv.setup.load_match();
    }
    open_room(2, myindex);
    setdata_player_offline();
    run(set_ai_player(0));
    sv.setup.load_match();
}

routine offline_rooms::wait_time_to_offline_mode2v2() {
    sv.search.search_game = true;
    co_await staged_2v2(true);
}

void offline_rooms::start_mode_offline() {
    const int size = room_size(match.selectedmode);
    if (size == 4)
        sv.search.timer_wait = 0;
    open_room(size, 0);
    setdata_player_offline();
    // They arrive within the three seconds before the battle loads.
    for (int slot = 1; slot < size; ++slot)
        run(set_ai_player(size == 2 ? 0 : in.random.range(1, 4)));
    sv.setup.load_match();
}

routine offline_rooms::set_ai_player(int delay) {
    co_await wait(seconds(delay));
    auto& players = match.room.players;
    const int slot = match.slot_of("");
    if (slot < 0)
        co_return;

    // Of three, the first to come is the ally.
    const bool first = tmp_selected_player.empty(), ally = first && players.size() == 4;
    const std::string netid = first ? "(ai)" : "(ai)" + std::to_string(slot);
    const strct_ai_player identity = find_ai_player();
    players[slot] = {.netid = netid,
                     .username = netid,
                     .name = identity.name,
                     .dificulty = identity.difficulty,
                     .nm_country = identity.nm_country,
                     .xp = identity.xp,
                     .teamtag = ally == (match.team_tag == "team0") ? "team0" : "team1",
                     .damage = store.GetFloat("sv_first_damage", 0)};
    sv.lobby.show_players();
}

strct_ai_player offline_rooms::find_ai_player() {
    const auto unused = [this](std::vector<strct_ai_player> identities) {
        std::erase_if(identities, [&](const strct_ai_player& each) {
            return std::ranges::count(tmp_selected_player, each.name) > 0 ||
                   !in.service<const catalogue>().faction(each.nm_country);
        });
        return identities;
    };
    auto free = unused(online.downloads.list_ai_players);
    if (free.empty())
        free = unused(built_in_computer_identities());
    const strct_ai_player chosen = in.random.pick(free);
    tmp_selected_player.push_back(chosen.name);
    return chosen;
}

// The tutorial's script plays the other three, so their ids are not those of computer players.
void offline_rooms::set_ai_learn() {
    open_room(4, 0);
    const float damage = store.GetFloat("sv_first_damage", 0);
    auto& players = match.room.players;
    players[1] = {.netid = "ai1", .name = "کشور دوست", .teamtag = "team0", .damage = damage};
    players[2] = {.netid = "ai2", .name = "کشور دشمن یک", .teamtag = "team1", .damage = damage};
    players[3] = {.netid = "ai3", .name = "کشور دشمن دوم", .teamtag = "team1", .damage = damage};
    setdata_player_offline();
}

} // namespace vx
