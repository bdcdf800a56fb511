/*
 * Shows a table of players that is rebuilt whenever the score board service raises on_score_board;
 * opening the panel just asks for the data, and the rows follow with the event. A player placed
 * too low for the list gets the last row, filled from the local store and not from the service's
 * list. The first season's rank is separate: a button in the head requests it, and its own event
 * writes the label.
 */
#include "menu/profile/score_board_controller.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// The titles and the rows share these widths and the same side padding, which keeps the columns in
// line. The name column grows to take what is left.
constexpr float place_width = 64, rank_width = 204, xp_width = 150, count_width = 80;
// A player placed lower than this takes the list's last row.
constexpr int last_listed_place = 9;

} // namespace

score_board_controller::score_board_controller(ui_menu& menu)
    : menu_panel(menu, "score_board", "برترین‌ها", "trophy") {
    score_board_service& board = menu.online().score_board;
    auto& txt_rank_s1 = head().add<label>().named("txt_rank_s1").heading();
    head()
        .add<button>("load_rank_s1", "رتبه‌ی من در فصل اول",
                     [&board] { board.get_myrank_s1(); })
        .icon("medal");
    txt_rank_s1.bring_to_front();
    // Both captured names are references, so the callback reaches the label and the service
    // themselves, and stays valid after the constructor returns.
    board.on_season_rank.subscribe(*this, [&] { txt_rank_s1.text(std::to_string(board.player_rank_s1)); });
    board.on_score_board.subscribe(*this, [this] { show_player_score_board(); });

    auto& titles = body().add<row>().padding(theme::gap, 0);
    const auto title = [&](const char* text) -> label& {
        return titles.add<label>(text, theme::caption).muted();
    };
    title("رتبه").centered().width(place_width);
    title("نام").grow();
    title("درجه").width(rank_width);
    title("تجربه").centered().width(xp_width);
    title("برد").centered().width(count_width);
    title("باخت").centered().width(count_width);
    content_base = &body().add<scroll>().gap(4).grow();
}

void score_board_controller::opened() {
    menu.online().score_board.get_score_board();
}

void score_board_controller::show_player_score_board() {
    const score_board_service& board = menu.online().score_board;
    const bool listed = board.player_rank <= last_listed_place;
    content_base->clear();
    // With ten entries and a player in place 25, this adds places 1 to 9 and leaves the tenth row
    // for the player. The cast to int matters when the list is empty and the player unlisted: the
    // bound is then -1 and the loop is skipped, where an unsigned size would wrap round.
    for (int i = 0; i < int(board.scoreboard_data.size()) - (listed ? 0 : 1); ++i)
        add_row(i + 1, board.scoreboard_data[i]);
    if (const safeCalculator& store = menu.store(); !listed)
        add_row(board.player_rank, {store.GetString("name", ""), store.GetInt("xp", 0),
                                    store.GetInt("wincount", 0), store.GetInt("loosecount", 0)});
}

// Serves listed players and the player's own row alike, so place is passed in and need not follow
// from the row's position.
void score_board_controller::add_row(int place, const strct_pl_scoreboard& player) {
    const rank_table& ranks = menu.online().ranks;
    auto& line = content_base->add<panel>(surface::card).named("place_" + std::to_string(place));
    line.arrange_as(flow::row).padding(theme::gap, 3);
    line.add<label>(std::to_string(place))
        .named("txt_rotbe")
        .heading()
        .one_line()
        .centered()
        .width(place_width);
    line.add<label>(escape(player.displayname)).named("txt_name").bold().may_elide().grow();
    line.add<label>(ranks.get_xpname(player.xp)).named("txt_daraje").one_line().width(rank_width);
    line.add<label>(std::to_string(player.xp)).named("txt_xp").one_line().centered().width(xp_width);
    line.add<label>(std::to_string(player.wincount))
        .named("txt_win")
        .one_line()
        .centered()
        .width(count_width);
    line.add<label>(std::to_string(player.loosecount))
        .named("txt_loose")
        .one_line()
        .centered()
        .width(count_width);
}

} // namespace vx
