/*
 * Takes the player from a press of the search button to a battle, through a matched room, a
 * friendly room, a custom game, the tutorial or computer players. Starter refuses, cancels or
 * picks the road. The online roads run as a routine in game_searcher, which connects, has
 * request_room ask for a room, waits in join_room and polls in poll_room until the room is ready.
 * A stop ends that routine and puts the flags, the room and the lobby back to idle.
 */
#include "match/lobby/match_search.h"

#include "core/safe_calculator.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {
namespace {

constexpr char idle_text[] = " جستجوي ميدان نبرد ";

} // namespace

match_search::match_search(server_base& owner) : match_part(owner), txt_btn_search(idle_text) {}

bool match_search::chk_xp_need_online() const {
    // Strictly less: when both values are 0, as by default, the answer is false and a ranked
    // search that is no duel goes straight to a staged room.
    return store.GetFloat("xp_need_online", 0) < float(store.GetInt("xp", 0));
}

bool match_search::chk_cant_select_country() {
    if (!is_faction_locked || !is_faction_locked(store.GetInt("nm_country", 0)))
        return false;
    store.set_chksum("nm_country", match.nm_country = 0);
    sv.show_msg("فقط در بخش افلاین همه ی ارتش ها و تجهیزات باز هستند");
    return true;
}

int match_search::get_timer_for_pl_offline() {
    return in.random.range(store.GetInt("client_time_min_wait", 5), store.GetInt("client_time_max_wait", 10));
}

bool match_search::may_go_online() {
    const float rtt = sv.connection.rtt;
    // The exchange is reached only with a delay outside 10 to 200, and it lets the warning refuse
    // just once. With an rtt of 250 the first press shows the message, and the second goes on to
    // the two checks below.
    if ((rtt < 10 || rtt > 200) && !std::exchange(alert_must_wait, true))
        sv.show_msg(
            " برای بازی آنلاین بدون مشکل، بایستی صبر کنید تا وضعیت ارتباط به رنگ سبز بشه و عدد تاخیر در "
            "ارتباط بین 10 تا 200 قرار بگیره و بعد نبرد را آغاز کنید");
    else if (sv.settings_feed.force_data_must_recive)
        sv.show_msg("اطلاعات ضروری بازی آنلاین هنوز دریافت نشده اند. لطفا صبر کنید");
    else if (!online.startup.all_data_recived)
        sv.show_msg("در حال دریافت داده های اولیه.... صبر کنید تا اتصال برقرار شود..");
    else
        return true;
    return false;
}

void match_search::Starter() {
    const gamemode mode = match.selectedmode;
    // The comparison depends on the order in which gamemode declares its values: inserting or
    // moving one changes which modes need a good connection.
    if ((mode != gamemode::custome && chk_cant_select_country()) ||
        (mode >= gamemode::one_vs_ons && !may_go_online()) || sv.setup.game_ready)
        return;
    if (!can_start_new_game())
        return sv.show_msg("برای لغو باید 5 ثانیه صبر کنید");
    if (sv.invites.send_invite())
        return sv.show_msg("تا بازگشت جواب باید منتظر بمانید(15 ثانیه)");
    // The same button cancels a running search, so this comes after the five-second guard but
    // before anything of a new search is set up.
    if (search_game)
        return stop_search_game();

    iwant_duel = battlemode == battlegamemode::duel;
    game_searcher.stop();
    // The first computer player seated in a two against two joins the player's team and sets this
    // flag. Left set from an earlier search, it would send all of them to the other side.
    sv.fallback.set_player_friend_ai = false;
    if (mode == gamemode::custome)
        start_custom_game();
    else if (mode == gamemode::learn)
        start_tutorial();
    else if (is_ranked(mode) || !refuse_guest())
        game_searcher.restart(starter_enum());
}

void match_search::start_request_duel() {
    start_duel(gamemode::one_vs_ons);
}

void match_search::start_request_duel2v2() {
    start_duel(gamemode::two_vs_two);
}

void match_search::start_duel(gamemode mode) {
    if (refuse_guest() || !may_go_online())
        return;
    // A search that `Starter` will not cancel keeps its mode: the fallback and the scene set-up read the
    // mode, so a running one against one would open a room of four. A loading battle keeps its mode too.
    if (!sv.setup.game_ready && can_start_new_game() && !sv.invites.send_invite()) {
        match.selectedmode = mode;
        battlemode = battlegamemode::duel;
        on_mode_changed();
    }
    iwant_duel = true;
    Starter();
}

void match_search::start_custom_game() {
    // Listeners write the room and its teams, which the check below counts, so the event has to
    // come first.
    on_custom_room_wanted();
    if (match.team_size(0) > 0 && match.team_size(1) > 0)
        sv.start_custom_game();
    else
        sv.show_msg("بازیکنان باید از دو تیم مختلف باشند");
}

void match_search::start_tutorial() {
    // The faction goes into the store before set_ai_learn runs, since that reads it back from
    // there for the player's seat.
    store.set_chksum("nm_country", match.nm_country = 0);
    match.offline_mode = true;
    sv.fallback.tmp_selected_player.clear();
    sv.fallback.set_ai_learn();
    sv.setup.load_full_offline();
}

void match_search::stop_search_game() {
    if (sv.setup.game_ready)
        return;
    addmsg("stop serach game");
    game_searcher.stop();
    sv.invites.stop_opening_room();
    sv.fallback.stop();
    sv.room.leaveroom();
    sv.room.roomid.clear();
    match.room = {.battle_mode = selected_action_mode};
    search_game = iwant_duel = iwantinvite = match.offline_mode = false;
    txt_btn_search = idle_text;
    timer_wait.reset();
    sv.net_chker.stop_chk_net();
    sv.voices.reset();
    sv.lobby.clear();
}

void match_search::skip_wait_and_use_offline() {
    sv.fallback.skip_to_offline = true;
}

void match_search::show_search() {
    search_game = true;
    txt_btn_search = "در حال جستجو...";
    match.room = {.battle_mode = selected_action_mode};
    match.offline_mode = false;
    sv.lobby.clear();
}

void match_search::start_wait_anotherpl() {
    txt_btn_search = "در حال جستجو...";
    search_game = true;
    sv.room.get_room_info();
    sv.room.connected_to_room = true;
    // No time limit: a stop ends it.
    game_searcher.restart([](match_search& search) -> routine {
        server_base& sv = search.sv;
        while (!sv.match.room.room_ready) {
            sv.room.get_room_info();
            co_await search.wait(1s);
        }
        sv.setup.load_match();
    }(*this));
}

void match_search::allow_new_game() {
    cancellable_from = 0;
}

routine match_search::starter_enum() {
    if (!sv.connection.connected_to_sv()) {
        if (!online.host.chkping())
            co_return sv.show_msg("خطا در برقراری ارتباط با اینترنت");
        if (!co_await online.startup.CheckInternetConnection())
            co_return sv.show_msg("خطا در برقراری ارتباط با اینترنت");
    }

    const gamemode mode = match.selectedmode;
    const bool ranked = is_ranked(mode), four = room_size(mode) == 4;
    // Started at 100 s, a ranked search can be neither cancelled nor started anew before 105 s.
    if (ranked)
        cancellable_from = real_time() + 5;
    show_search();
    // Identities used in an earlier search become free for find_ai_player to draw again.
    sv.fallback.tmp_selected_player.clear();
    online.downloads.get_bot_name();
    if (mode == gamemode::one_vs_ons)
        online.data_mngr.chkuser();

    game_connection& link = sv.connection;
    const bool computers_step_in = store.GetInt("dv_disable_bot", 0) != 1;
    const auto connected_or_registered = [&] { return link.connected_to_sv() || link.registered; };

    // A duel has no computer players to fall back on, so its waits have no limit. poll_room cannot
    // return false when told not to give up, which is why its result is ignored.
    if (ranked && iwant_duel) {
        txt_btn_search = "در انتظار پاسخ برای دوئل...";
        while (!link.connected_to_sv()) {
            link.Connect();
            co_await wait(1s);
        }
        while (!link.registered)
            co_await wait(1s);
        if (!link.connected_to_sv())
            co_return;
        match.room = {.battle_mode = selected_action_mode};
        request_room();
        co_await join_room();
        co_await poll_room(false, false);
        co_return;
    }

    if (!ranked) {
        if (!link.connected_to_sv() || !link.registered) {
            link.Connect();
            // The condition is tested before the budget, so a connection made during the tenth and
            // last wait still counts.
            for (int budget = 10; !connected_or_registered(); co_await wait(1s)) {
                if (budget-- == 0) {
                    sv.show_msg("فعلا در دسترس نیست");
                    co_return stop_search_game();
                }
            }
        }
        request_room();
        co_await join_room();
        co_await poll_room(false, false);
        co_return;
    }

    if (!chk_xp_need_online())
        co_return sv.fallback.start_staged();
    // Up to 5 attempts for a room of four and 7 for a room of two, one second apart; a connection
    // ends them early.
    for (int budget = four ? 5 : 7; !link.connected_to_sv() && budget > 0; --budget) {
        link.Connect();
        co_await wait(1s);
    }
    if (!link.connected_to_sv()) {
        // With computer players switched off there is nothing to fall back on, and the search
        // waits for the server without limit.
        if (computers_step_in)
            co_return sv.fallback.start_staged();
        link.Connect();
        while (!connected_or_registered())
            co_await wait(1s);
    }
    // An invitation wish keeps the room open only when the request went out under a registration.
    bool invite_may_wait = true;
    if (link.connected_to_sv() && !link.registered) {
        link.Connect();
        invite_may_wait = false;
    }
    while (!connected_or_registered())
        co_await wait(1s);
    request_room();
    co_await join_room();
    // False comes back only when computer players may step in. The server's room is left before an
    // offline one is opened in its place.
    if (const bool filled = co_await poll_room(computers_step_in, four && invite_may_wait); !filled) {
        sv.room.leaveroom();
        if (four)
            sv.fallback.start_mode_offline2v2();
        else
            sv.fallback.start_mode_offline1v1();
    }
}

// A request sent on a connection that was lost before the server answered is lost with it: it goes again
// once the client has registered on the next one, or the search would wait for a room for ever.
task<void> match_search::join_room() {
    game_connection& link = sv.connection;
    while (!sv.room.connected_to_room) {
        co_await wait(1s);
        // If the request went out on connection 3 and the client is now registered on connection
        // 4, it is sent again. request_room then notes 4, so the following seconds do not repeat
        // it.
        if (!sv.room.connected_to_room && link.registered && link.connections != asked_on)
            request_room();
    }
}

void match_search::request_room() {
    const int size = room_size(match.selectedmode);
    asked_on = sv.connection.connections;
    // Starter sets iwant_duel from battlemode in friendly modes too, so the ranked test here keeps
    // those from asking for a duel.
    if (iwant_duel && is_ranked(match.selectedmode))
        sv.room.find_duel(size);
    else if (!is_ranked(match.selectedmode))
        sv.room.find_room_fr(size, true);
    else if (size == 4 && iwantinvite)
        sv.room.find_room_fr(size, false);
    else
        sv.room.find_room(size);
}

// Whoever has company in a room of four, or is about to invite some, waits on.
task<bool> match_search::poll_room(bool gives_up, bool invite_may_wait) {
    const bool four = room_size(match.selectedmode) == 4;
    // A fresh record drops the room_ready of an earlier room, which would otherwise end the loop
    // before its first poll.
    match.room = {.battle_mode = selected_action_mode};
    for (int left = get_timer_for_pl_offline(); !match.room.room_ready;) {
        sv.room.get_room_info();
        co_await wait(1s);
        // Company renews the countdown on every pass, so it starts over in full once the others
        // have left. Otherwise a wait drawn as 5 gives up after the fifth second, and without
        // gives_up it is never counted down.
        if (four && (match.room.players.size() > 1 || (iwantinvite && invite_may_wait)))
            left = get_timer_for_pl_offline();
        else if (gives_up && --left == 0)
            co_return false;
    }
    sv.setup.load_match();
    co_return true;
}

} // namespace vx
