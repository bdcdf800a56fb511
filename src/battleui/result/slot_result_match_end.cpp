/*
 * Lists the players of an ended match as two teams side by side, the player's own team first. The
 * constructor reads the room once and settles whether the list shows at all and how high it is.
 * initilize goes by that visibility, builds one column per team through add_player, and then keeps
 * the list transparent and untouchable for two seconds. The buttons act later through sv, which
 * therefore has to outlive the list.
 */
#include "battleui/result/slot_result_match_end.h"

#include "battleui/result/player_summary.h"
#include "battleui/result/xp_table.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/record/rank_table.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr float row_height = 58, row_gap = 6;

} // namespace

void add_player_identity(ui::widget& row, world& in, const player_model& player) {
    const auto& ranks = in.service<const rank_table>();
    row.add<ui::icon>(emblem_of(in, player.nm_country), 34);
    row.add<ui::label>(ui::escape(player.name)).bold().may_elide().grow();
    row.add<ui::label>(ranks.get_xpname(player.xp), theme::caption).muted().one_line();
}

slot_result_match_end::slot_result_match_end(server_base& sv) : sv(sv) {
    const room_model& room = sv.match.room;
    const std::size_t count = room.players.size();
    // Four players make two lines a team, 2 * 58 + 6 = 122 high; two players make one line of 58.
    named("players").height(count > 2 ? 2 * row_height + row_gap : row_height);
    visible(sv.match.selectedmode >= gamemode::one_vs_ons && room.is_game_start &&
            (count == 2 || count == 4));
}

void slot_result_match_end::initilize() {
    if (!visible())
        return;
    const auto& players = sv.match.room.players;
    // The slot stays the index into the whole room, not into the team, because the alliance
    // request is sent by it.
    for (const bool own : {true, false}) {
        auto& team = add<ui::column>().gap(row_gap).grow();
        for (int slot = 0; slot < int(players.size()); ++slot)
            if ((players[slot].teamtag == sv.match.team_tag) == own)
                add_player(team, slot);
        // Added to the row itself between the two columns, so in a duel it stands between the
        // opponents.
        if (own && players.size() == 2)
            add<ui::label>("در برابر", theme::caption).muted().bold();
    }
    // The team blocks show two seconds later, at once.
    touchable = false;
    // Touch goes off together with the alpha, so that an unseen button cannot take a tap.
    alpha = 0;
    invoke(2s, [this] {
        touchable = true;
        alpha = 1;
    });
}

void slot_result_match_end::add_player(ui::widget& team, int slot) {
    const player_model& player = sv.match.room.players[slot];
    const bool own = slot == sv.match.myindex, ally = sv.allies.chkin_friend(player.username);

    auto& line = team.add<ui::panel>(ui::surface::card);
    line.arrange_as(ui::flow::row).padding(10, 0).height(row_height);
    add_player_identity(line, world(), player);
    if (own || ally) {
        line.add<ui::label>(own ? "شما" : "متحد شماست", theme::caption)
            .tint(own ? theme::accent : theme::good)
            .bold()
            .centered()
            .width(140);
        // The player's own line and an ally's carry a caption in place of the button, at the same
        // width of 140.
        return;
    }
    auto& btn_pl = line.add<ui::button>("ask_alliance_" + std::to_string(slot), "درخواست اتحاد");
    btn_pl.font_size(theme::caption).width(140);
    // The slot is captured by value, so it must still mean the same player when the tap comes.
    btn_pl.on_tap = [this, &btn_pl, slot] {
        // A guest's request goes nowhere, and the row says nothing of it. The button stays, to ask again.
        if (sv.allies.send_fr_req_with_nm(slot))
            btn_pl.text("ارسال شد");
    };
}

} // namespace vx
