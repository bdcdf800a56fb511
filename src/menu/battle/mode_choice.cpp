#include "menu/battle/mode_choice.h"

#include <fmt/format.h>

#include "core/safe_calculator.h"
#include "match/server_base.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"

namespace vx {
namespace {

// By map kind.
constexpr const char* map_kind_keys[] = {"old_game_mode", "ground_war_game_mode", "ground_war_game_new_mode"};
// By gamemode.
constexpr const char* mode_titles[] = {"نبرد آفلاین",   "نبرد آموزشی",           "نبرد یک به یک",
                                       "نبرد دو به دو", "نبرد یک به یک دوستانه", "نبرد دو به دو دوستانه"};

gamemode mode_of(mode_item item, bool pairs) {
    if (item == mode_item::tutorial)
        return gamemode::learn;
    if (item == mode_item::offline)
        return gamemode::custome;
    if (item == mode_item::friendly)
        return pairs ? gamemode::two_vs_twofr : gamemode::one_vs_on_fr;
    return pairs ? gamemode::two_vs_two : gamemode::one_vs_ons;
}

std::string team_tag(int team) {
    return "team" + std::to_string(team);
}

} // namespace

mode_choice::mode_choice(ui_menu& menu) : menu(menu), sv(menu.sv()) {
    menu.on_signed_up_checked.subscribe(*this, [this, &menu] {
        const int last = menu.store().GetInt("last_mode_selected", 0);
        change_item_mode(mode_item(std::clamp(last, 0, int(mode_item::offline))));
    });
    menu.on_locks.subscribe(*this, [this] { choose_newest_map_kind(); });
    sv.search.on_custom_room_wanted.subscribe(*this, [this] { chk_custome(); });
    sv.search.on_mode_changed.subscribe(*this, [this] { follow_coordinator(); });
}

bool mode_choice::two_against_two() const {
    return item == mode_item::tutorial ||
           (item == mode_item::offline ? custom.count_player : count_player) != 0;
}

const char* mode_choice::title() const {
    return mode_titles[int(sv.match.selectedmode)];
}

void mode_choice::change_item_mode(mode_item to) {
    if (choose(to, count_player))
        menu.store().set_chksum("last_mode_selected", int(to));
}

void mode_choice::change_player_count(int index) {
    if (item != mode_item::offline) {
        choose(item, index);
        return;
    }
    // Each seat keeps the team that was chosen for it.
    custom.count_player = index;
    chk_custome();
}

bool mode_choice::may_change() const {
    if (!sv.search.can_start_new_game())
        menu.show_alert_msg("برای لغو باید 5 ثانیه صبر کنید");
    else if (sv.setup.game_ready)
        return false;
    else if (sv.invites.send_invite())
        menu.show_alert_msg("تا بازگشت جواب دعوت از دوست، باید منتظر بمانید(15 ثانیه)");
    else
        return true;
    return false;
}

bool mode_choice::choose(mode_item to, int count) {
    const bool allowed = may_change();
    if (allowed) {
        item = to;
        count_player = count;
        sv.match.selectedmode = mode_of(item, count != 0);
        sv.search.battlemode = item == mode_item::duel ? battlegamemode::duel : battlegamemode::normal;
        sv.search.stop_search_game();
        if (item == mode_item::offline)
            chk_custome();
    }
    on_changed();
    return allowed;
}

void mode_choice::follow_coordinator() {
    const gamemode mode = sv.match.selectedmode;
    const bool duel = sv.search.battlemode == battlegamemode::duel;
    item = !is_ranked(mode) ? mode_item::friendly : duel ? mode_item::duel : mode_item::ranked;
    count_player = room_size(mode) == 4;
    menu.show_panel(menu_page::battle);
    on_changed();
}

bool mode_choice::map_kind_enabled(int kind) const {
    return menu.store().GetInt(map_kind_keys[kind], 0) == 1;
}

void mode_choice::select_action_mode(int kind) {
    if (map_kind_enabled(kind))
        sv.search.selected_action_mode = kind;
    else
        menu.show_alert_msg(menu_text::not_available);
    menu.store().set_chksum("last_map_selected", sv.search.selected_action_mode);
    on_map_kind();
}

void mode_choice::choose_newest_map_kind() {
    int kind = map_kind::new_ground;
    while (kind > map_kind::classic && !map_kind_enabled(kind))
        --kind;
    select_action_mode(kind);
}

void mode_choice::select_country_in_custome(int nm) {
    if (menu.store().GetInt("can_play_full_in_custome", 0) != 1 &&
        !menu.all_country().chk_play_with_country_in_custome(nm)) {
        menu.show_alert_msg("این کشور قابل انتخاب نیست");
        nm = 0;
    }
    menu.store().set_chksum("nm_country", nm);
    chk_custome();
}

void mode_choice::chk_custome() {
    if (sv.setup.game_ready)
        return;
    const safeCalculator& store = menu.store();
    const faction_table& factions = menu.all_country();
    const int size = custom.count_player == 0 ? 2 : 4;

    match_state& match = sv.match;
    match.mynetid = offline_netid;
    match.myindex = 0;
    match.team_tag = team_tag(custom.players[0].player_teamtag);
    match.nm_country = custom.players[0].player_country = factions.selected();
    match.nm_custome_money = custom.money_mode;
    match.game_without_time = custom.time_mode == 0;

    match.room = {.max_player = std::uint16_t(size), .battle_mode = sv.search.selected_action_mode};
    for (int slot = 0; slot < size; ++slot) {
        const auto& seat = custom.players[slot];
        match.room.players.push_back({.netid = "(ai)" + std::to_string(slot),
                                      .name = factions[seat.player_country].commander,
                                      .dificulty = seat.player_dificulty,
                                      .nm_country = seat.player_country,
                                      .teamtag = team_tag(seat.player_teamtag),
                                      .damage = store.GetFloat("sv_first_damage", 0)});
    }
    player_model& me = match.room.players[0];
    me.netid = match.mynetid;
    me.name = store.GetString("name", "");
    if (me.name.empty())
        me.name = "player1";
    me.xp = store.GetInt("xp", 0);

    sv.lobby.show_players();
    on_changed();
}

void mode_choice::starter() {
    if (item == mode_item::duel && !sv.search.search_game)
        start_duel(count_player != 0);
    else
        sv.search.Starter();
}

void mode_choice::start_duel(bool pairs) {
    if (!sv.search.chk_xp_need_online())
        menu.show_alert_msg(
            fmt::format("برای درخواست دوئل بایستی حداقل {} تجربه داشته باشید. برای نبرد آنلاین معمولی از "
                        "قسمت سطح نبرد، سطح رتبه دار را انتخاب کنید و روی دکمه ی جستجو بزنید",
                        menu.store().GetFloat("xp_need_online", 0)));
    else if (pairs)
        sv.search.start_request_duel2v2();
    else
        sv.search.start_request_duel();
}

} // namespace vx
