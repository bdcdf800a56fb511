/*
 * Lists the player's recent matches, latest start first, with both teams of each. The shortcut
 * only sends the request; the page is shown when the history event arrives, and opened() then
 * builds the cards anew from the service's list. The card's colour and the two team columns all
 * take their players from players_of, so the split of seats into teams is decided in one place.
 */
#include "menu/social/last_results_panel.h"

#include <algorithm>
#include <span>

#include "engine/device/clipboard.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/social/player_row.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// The first half of the seats is team 0. A record may list fewer players than it has seats.
std::span<const player_model> players_of(const room_model& match, int team) {
    // Four seats make teams of two; any other size is read as one seat to a team. With max_player
    // 4 and three players listed, team 1 starts at min(2, 3) = 2 and gets min(2, 3 - 2) = 1
    // player. With one listed it starts at 1 and is empty. The span points into match.players, so
    // it must not outlive the match.
    const std::size_t size = match.max_player == 4 ? 2 : 1;
    const std::size_t first = std::min(team * size, match.players.size());
    return std::span(match.players).subspan(first, std::min(size, match.players.size() - first));
}

} // namespace

void add_last_results(ui_menu& menu) {
    menu.add_panel<last_results_panel>(menu_page::last_results);
    menu.add_shortcut("open_last_results", "نبردهای اخیر", "replay", [&menu] {
        // Guests are turned away before the connection is looked at, and the request goes out only
        // when both tests pass.
        if (menu.online().host.is_guest())
            menu.refuse_guest();
        else if (!menu.sv().connection.connected_to_sv())
            menu.show_alert_msg("خطا در برقراری ارتباط با سرور، بعدا تلاش کنید");
        else
            menu.sv().results.send_reqmatch_result();
    });
    menu.sv().results.on_history.subscribe(menu, [&menu] { menu.show_panel(menu_page::last_results); });
}

last_results_panel::last_results_panel(ui_menu& menu)
    : menu_panel(menu, "last_results", "نبردهای اخیر", "replay") {
    content_last_result = &body().add<scroll>().gap(8).grow();
}

void last_results_panel::opened() {
    // Sorted as a copy, so the service's own list keeps its order. The sort is descending and
    // stable: matches with the same start time stay in the order the service gave them.
    std::vector<room_model> matches = menu.sv().results.listmatch;
    std::ranges::stable_sort(matches, std::greater(),
                             [](const room_model& each) { return parse_date_time(each.start_time); });
    content_last_result->clear();
    // Numbers start at 1, so card 1 is the match that started last.
    for (int number = 0; const room_model& each : matches)
        add_match(++number, each);
}

void last_results_panel::add_match(int nm_slot, const room_model& match) {
    // A win means that the player's own account sits among the seats of the winning team. If the
    // record leaves that player out, the count is 0 and the card is coloured as not won.
    const bool won = std::ranges::count(players_of(match, team_index(match.winner)),
                                        menu.online().host.account_id(), &player_model::username) > 0;
    auto& card = content_last_result->add<panel>(surface::card);
    // The background takes the ally colour for a win and the invitation colour otherwise; a room of
    // another size keeps the template's.
    if (match.max_player == 2 || match.max_player == 4)
        card.fill(theme::faded(won ? theme::good : theme::danger, 0.13f));
    card.named("match_" + std::to_string(nm_slot)).arrange_as(flow::row).padding(12, 8).gap(12);
    card.add<label>(std::to_string(nm_slot)).named("txt_nm_slot").title().centered().one_line().width(44);
    add_team(card, match, 0);
    card.add<icon>("battle", 30, theme::muted).margin({.top = 28});
    add_team(card, match, 1);
    // The id is copied because match belongs to the local list in opened(), which is gone by the
    // time the button can be tapped.
    const auto copyid = [this, id = match.room_id] {
        ClipboardExtension::CopyToClipboard(world(), id);
        menu.show_alert_msg("کد نبرد کپی شد");
    };
    card.add<button>("copyid", "", copyid).icon("copy", 22).quiet().margin({.top = 28});
}

void last_results_panel::add_team(widget& to, const room_model& match, int team) {
    const bool won = team == team_index(match.winner);
    auto& side = to.add<column>().named("team" + std::to_string(team)).grow().gap(4).align_self(align::start);
    side.add<label>(won ? "پیروز نبرد" : "شکست خورده", theme::caption).bold().centered();
    for (const player_model& each : players_of(match, team))
        add_player(side, each);
}

// Ends the row with one of three things: a mark for the player's own account, a mark for an ally,
// or a button that asks for an alliance. The own account is tested first, so the player is never
// offered a request to themselves. All three share one width, which keeps the rows of a column
// aligned.
void last_results_panel::add_player(widget& to, const player_model& player) {
    auto& line = to.add<player_row>(menu, player.name, player.xp, surface::well);
    line.add<faction_emblem>(menu.all_country().find(player.nm_country), 40);

    constexpr float width = 140;
    ally_link& allies = menu.sv().allies;
    if (player.username == menu.online().host.account_id())
        line.add<label>("شما", 18).bold().tint(theme::info).centered().width(width);
    else if (allies.chkin_friend(player.username))
        line.add<label>("متحد شماست", 18).bold().tint(theme::good).centered().width(width);
    else
        line.add<button>("send_fr_req", "درخواست اتحاد",
                         [&allies, id = player.username] { allies.send_fr_req(id); })
            .font_size(theme::caption)
            .width(width);
}

} // namespace vx
