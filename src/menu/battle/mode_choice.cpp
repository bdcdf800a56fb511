/*
 * Turns the choice of mode, size and map kind into the state from which a search or an offline
 * battle starts. Choices of mode and size go through `choose`, which asks `may_change` first, then
 * stops a running search, empties the lobby and lets `select_mode` set the gamemode. A mode set by
 * the coordinator comes in through `follow_coordinator`, which skips that guard. The offline mode
 * ends in `chk_custome`, which builds the room anew from the settings and has to run again after
 * they change.
 */
#include "menu/battle/mode_choice.h"

#include <fmt/format.h>

#include "core/safe_calculator.h"
#include "match/server_base.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {
namespace {

// By map kind.
constexpr const char* map_kind_keys[] = {"old_game_mode", "ground_war_game_mode", "ground_war_game_new_mode"};
// By gamemode.
constexpr const char* mode_titles[] = {"نبرد آفلاین",   "نبرد آموزشی",           "نبرد یک به یک",
                                       "نبرد دو به دو", "نبرد یک به یک دوستانه", "نبرد دو به دو دوستانه"};

// Ranked and duel give the same gamemode, two_vs_two for pairs and one_vs_ons otherwise; just
// `battlemode` tells them apart.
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
        // The stored number is clamped before the cast, so that it always names an item: 9 becomes
        // offline and -3 the tutorial. With nothing stored, the tutorial is chosen.
        change_item_mode(mode_item(std::clamp(last, 0, int(mode_item::offline))));
    });
    menu.on_locks.subscribe(*this, [this] { choose_newest_map_kind(); });
    sv.lobby.on_cleared.subscribe(*this, [this] { chooser_placed = false; });
    sv.search.on_custom_room_wanted.subscribe(*this, [this] { chk_custome(); });
    sv.search.on_mode_changed.subscribe(*this, [this] { follow_coordinator(); });
}

// The tutorial counts as two against two whatever the drop-downs say. The offline game has a count
// of its own, and the other modes share `count_player`.
bool mode_choice::two_against_two() const {
    return item == mode_item::tutorial ||
           (item == mode_item::offline ? custom.count_player : count_player) != 0;
}

const char* mode_choice::title() const {
    // The gamemode is the index here, so the titles must keep the order of that enum.
    return mode_titles[int(sv.match.selectedmode)];
}

void mode_choice::change_item_mode(mode_item to) {
    // Stored only when the change was allowed, so a refused mode does not come back at the next
    // start.
    if (choose(to, count_player))
        menu.store().set_chksum("last_mode_selected", int(to));
}

void mode_choice::changemode(int nm) {
    // `choose` sets `battlemode` from the item. While the duel wish is on, the duel item must
    // therefore be passed instead of ranked, or the wish would be dropped.
    const bool duel = sv.search.battlemode == battlegamemode::duel;
    switch (gamemode(nm)) {
    case gamemode::custome:
        choose(mode_item::offline, count_player);
        break;
    case gamemode::learn:
        choose(mode_item::tutorial, count_player);
        break;
    case gamemode::one_vs_ons:
        choose(duel ? mode_item::duel : mode_item::ranked, 0);
        break;
    case gamemode::two_vs_two:
        choose(duel ? mode_item::duel : mode_item::ranked, 1);
        break;
    case gamemode::one_vs_on_fr:
        choose(mode_item::friendly, 0);
        break;
    case gamemode::two_vs_twofr:
        choose(mode_item::friendly, 1);
        break;
    default:
        break;
    }
}

void mode_choice::change_player_count(int index) {
    choose(item, index);
}

// The first condition that applies decides. A battle that is being prepared refuses without a
// message, while the other two tell the player to wait.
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
        // Only once the change is allowed: the drop-down goes back after a refusal, and the duel wish must
        // go on matching what it shows.
        sv.search.battlemode = item == mode_item::duel ? battlegamemode::duel : battlegamemode::normal;
        if (sv.search.search_game)
            sv.search.stop_search_game();
        // `clear_pos_sea_view` and `clear_pos_loby`: the lobby board draws from these seats.
        sv.lobby.clear();
        // Must follow the clearing of the lobby: that takes the friend chooser away, and this may
        // place it again or fill the seats of the offline room.
        select_mode();
    }
    on_changed();
    return allowed;
}

// What each mode does after the guard: `select_full_offline`, `select_learn_mode`, `select_mode_1v1`,
// `select_mode_2v2`, `select_mode_1v1fr` and `select_mode_2v2fr`, with the title and sea view of their
// `act_btn_*`.
void mode_choice::select_mode() {
    // Starts from no chooser, so that it comes back just for two_vs_two, and then not for guests,
    // for duels or below the needed experience. The friendly pairs reset the invite wish but get
    // no chooser.
    chooser_placed = false;
    const gamemode mode = mode_of(item, count_player != 0);
    sv.match.selectedmode = mode;
    if (mode != gamemode::one_vs_ons && mode != gamemode::one_vs_on_fr)
        sv.match.clear_player_result();
    if (mode == gamemode::two_vs_two || mode == gamemode::two_vs_twofr)
        sv.search.iwantinvite = false;
    if (mode == gamemode::two_vs_two)
        chooser_placed = !menu.online().host.is_guest() && sv.search.chk_xp_need_online() &&
                         sv.search.battlemode != battlegamemode::duel;
    if (mode == gamemode::custome)
        chk_custome();
}

void mode_choice::follow_coordinator() {
    // The coordinator has set the duel mode; the menu recomputes it as its own choice, past the guard that
    // the coordinator has already passed.
    const gamemode mode = sv.match.selectedmode;
    const bool duel = sv.search.battlemode == battlegamemode::duel;
    // Works back from the gamemode to the two drop-downs. A ranked mode for four players with the
    // duel wish gives the duel item and index 1, from which `select_mode` arrives at two_vs_two.
    item = !is_ranked(mode) ? mode_item::friendly : duel ? mode_item::duel : mode_item::ranked;
    count_player = room_size(mode) == 4;
    if (sv.search.search_game)
        sv.search.stop_search_game();
    sv.lobby.clear();
    select_mode();
    menu.show_panel(menu_page::battle);
    on_changed();
}

bool mode_choice::map_kind_enabled(int kind) const {
    // A kind is open only when its entry holds 1; a missing entry reads as 0 and counts as locked.
    // The kind indexes the key table, so it must be in range.
    return menu.store().GetInt(map_kind_keys[kind], 0) == 1;
}

// The map-kind buttons are also the map-kind drop-down, whose choice (`change_item_mode`) stores
// "last_map_selected" whether it was taken or not.
void mode_choice::select_action_mode(int kind) {
    if (kind < 0 || kind >= battle_mode_count)
        return;
    if (map_kind_enabled(kind))
        sv.search.selected_action_mode = kind;
    else
        menu.show_alert_msg(menu_text::not_available);
    // Stores the kind in force, not the one asked for: if 2 is locked while 1 is selected, 1 is
    // stored. The event below then lets the view return to 1.
    menu.store().set_chksum("last_map_selected", sv.search.selected_action_mode);
    on_map_kind();
}

// Goes down from the newest kind to the first open one. It stops at classic even when that is
// locked, and then `select_action_mode` shows its message and keeps the present kind.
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
        // A refused faction does not leave the previous one in place: index 0 is stored and
        // applied instead.
        nm = 0;
    }
    menu.store().set_chksum("nm_country", nm);
    chk_custome();
}

void mode_choice::chk_custome() {
    // A battle that loads takes the room as it stands; a room rebuilt under it would start it with others.
    if (sv.setup.game_ready)
        return;
    const safeCalculator& store = menu.store();
    match_state& match = sv.match;

    match.room.players.clear();
    if (match.myname.empty())
        match.myname = "player1";
    // The room's record carries the stored name as it is.
    match.room.players.emplace_back();
    match.room.battle_mode = sv.search.selected_action_mode;
    match.mynetid = offline_netid;
    match.myindex = 0;
    match.team_tag = team_tag(custom.players[0].player_teamtag);

    // This reference points into the vector, and the resize below may move its elements.
    // Everything set through `me` has to come before that.
    player_model& me = match.room.players[0];
    // The menu's selection wins over whatever the first custom slot held, and is copied back into
    // it so that the drop-down agrees.
    match.nm_country = custom.players[0].player_country = menu.all_country().selected();
    me.nm_country = match.nm_country;
    me.name = store.GetString("name", "");
    me.xp = store.GetInt("xp", 0);
    me.damage = store.GetFloat("sv_first_damage", 0);
    me.teamtag = match.team_tag;
    me.netid = match.mynetid;

    // The count is a drop-down index, not a number of players: 0 gives one opponent and a room for
    // two, 1 gives three others and a room for four, and any other value leaves the player alone.
    const int others = custom.count_player == 1 ? 3 : custom.count_player == 0 ? 1 : 0;
    match.room.max_player = std::uint16_t(others + 1);
    match.room.players.resize(others + 1);
    for (int slot = 1; slot <= others; ++slot) {
        const auto& seat = custom.players[slot];
        set_player_full_offline(slot, seat.player_country, seat.player_teamtag, seat.player_dificulty);
    }
    match.nm_custome_money = custom.money_mode;
    // Read when the custom game starts: the first choice runs the match-length timer.
    match.game_without_time = custom.time_mode == 0;
    // A subscriber must not call `chk_custome` directly from this event, as each call raises it
    // again.
    on_changed();
}

// The room must already have a player at `nmpl`, which `chk_custome` ensures by resizing first. A
// faction index outside the table leaves the name empty instead of reading past the end. Slot 2
// gets the netid "(ai)2", so computer players in one room never share one.
void mode_choice::set_player_full_offline(int nmpl, int nm_country, int nm_team, int nm_dificulty) {
    const faction_table& factions = menu.all_country();
    player_model& player = sv.match.room.players[nmpl];
    player.name = nm_country >= 0 && nm_country < factions.size() ? factions[nm_country].commander : "";
    player.nm_country = nm_country;
    player.teamtag = team_tag(nm_team);
    player.netid = "(ai)" + std::to_string(nmpl);
    player.damage = menu.store().GetFloat("sv_first_damage", 0);
    player.dificulty = nm_dificulty;
    sv.lobby.show_players();
}

void mode_choice::starter() {
    // In the duel mode too: the coordinator takes the duel wish from `battlemode`.
    sv.search.Starter();
}

void mode_choice::start_duel(bool pairs) {
    // Below the needed experience the player gets the message and no request is started.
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
