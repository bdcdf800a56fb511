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
    if (sv.setup.game_ready || (mode != gamemode::custome && chk_cant_select_country()) ||
        (mode >= gamemode::one_vs_ons && !may_go_online()))
        return;
    if (!can_start_new_game())
        return sv.show_msg("برای لغو باید 5 ثانیه صبر کنید");
    if (sv.invites.send_invite())
        return sv.show_msg("تا بازگشت جواب باید منتظر بمانید(15 ثانیه)");
    if (search_game)
        return stop_search_game();

    iwant_duel = is_ranked(mode) && battlemode == battlegamemode::duel;
    game_searcher.stop();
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
    if (sv.setup.game_ready || refuse_guest() || !may_go_online())
        return;
    // A search that cannot be cancelled yet keeps its mode, and `Starter` says why. One that can is
    // cancelled, as by the search button, and the next press asks for the duel.
    if (can_start_new_game() && !sv.invites.send_invite()) {
        const bool was_searching = search_game;
        stop_search_game();
        match.selectedmode = mode;
        battlemode = battlegamemode::duel;
        on_mode_changed();
        if (was_searching)
            return;
    }
    Starter();
}

void match_search::start_custom_game() {
    on_custom_room_wanted();
    if (match.team_size(0) > 0 && match.team_size(1) > 0)
        sv.start_custom_game();
    else
        sv.show_msg("بازیکنان باید از دو تیم مختلف باشند");
}

void match_search::start_tutorial() {
    store.set_chksum("nm_country", 0);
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
    match.room = {.battle_mode = selected_action_mode};
    search_game = iwant_duel = iwantinvite = match.offline_mode = false;
    txt_btn_search = idle_text;
    timer_wait.reset();
    cancellable_from = 0;
    sv.net_chker.stop_chk_net();
    sv.voices.reset();
    sv.lobby.clear();
}

void match_search::skip_wait_and_use_offline() {
    sv.fallback.skip_to_offline = true;
}

void match_search::show_search() {
    search_game = true;
    txt_btn_search = iwant_duel ? "در انتظار پاسخ برای دوئل..." : "در حال جستجو...";
    match.room = {.battle_mode = selected_action_mode};
    match.offline_mode = false;
    sv.lobby.clear();
}

void match_search::start_wait_anotherpl() {
    show_search();
    game_searcher.restart([](match_search& search) -> routine { co_await search.poll_room(false); }(*this));
}

routine match_search::starter_enum() {
    if (!sv.connection.connected_to_sv()) {
        bool reached = online.host.chkping();
        if (reached)
            reached = co_await online.startup.CheckInternetConnection();
        if (!reached)
            co_return sv.show_msg("خطا در برقراری ارتباط با اینترنت");
    }

    const bool ranked = is_ranked(match.selectedmode);
    if (ranked)
        cancellable_from = real_time() + 5;
    show_search();
    online.downloads.get_bot_name();
    if (match.selectedmode == gamemode::one_vs_ons)
        online.data_mngr.chkuser();

    if (ranked && !iwant_duel && !chk_xp_need_online())
        co_return sv.fallback.start_staged();

    const bool computers_step_in = ranked && !iwant_duel && store.GetInt("dv_disable_bot", 0) != 1;
    std::optional<int> connection_budget;
    if (!ranked)
        connection_budget = 10;
    else if (computers_step_in)
        connection_budget = match.selectedmode == gamemode::one_vs_ons ? 7 : 5;

    if (const bool joined = co_await join_room(connection_budget); !joined) {
        if (ranked)
            co_return sv.fallback.start_staged();
        stop_search_game();
        co_return sv.show_msg("فعلا در دسترس نیست");
    }
    if (const bool filled = co_await poll_room(computers_step_in); !filled)
        sv.fallback.start_mode_offline();
}

// The budget counts the seconds without a connection. A request that was lost with one is sent again.
task<bool> match_search::join_room(std::optional<int> connection_budget) {
    game_connection& link = sv.connection;
    for (int asked_in = -1; !sv.room.connected_to_room; co_await wait(1s)) {
        if (!link.registered) {
            if (connection_budget && (*connection_budget)-- == 0)
                co_return false;
            link.Connect();
        } else if (std::exchange(asked_in, link.session) != link.session) {
            request_room();
        }
    }
    co_return true;
}

void match_search::request_room() {
    const int size = room_size(match.selectedmode);
    if (iwant_duel)
        sv.room.find_duel(size);
    else if (!is_ranked(match.selectedmode))
        sv.room.find_room_fr(size, true);
    else if (size == 4 && iwantinvite)
        sv.room.find_room_fr(size, false);
    else
        sv.room.find_room(size);
}

task<bool> match_search::poll_room(bool gives_up) {
    for (int left = get_timer_for_pl_offline(); !match.room.room_ready;) {
        sv.room.get_room_info();
        co_await wait(1s);
        // Whoever has company, or is about to invite some, waits on.
        if (match.room.players.size() > 1 || (iwantinvite && match.selectedmode == gamemode::two_vs_two))
            left = get_timer_for_pl_offline();
        else if (gives_up && --left <= 0)
            co_return false;
    }
    sv.setup.load_match();
    co_return true;
}

} // namespace vx
