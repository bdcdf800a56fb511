/*
 * Builds the score display once, then keeps it current through subscriptions. The constructor lays
 * out the player's side, the clock and the other side in that order, and each side gets a health
 * gauge with, in some matches, a resource gauge beneath it. The health and resource callbacks read
 * the present figures from the player's scores, while the clock text and the first-building
 * countdown arrive from the referee.
 */
#include "battleui/hud/score_board.h"

#include <fmt/core.h>

#include "battleui/hud/hud_style.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/referee.h"

namespace vx {
namespace {

namespace theme = ui::theme;

// Equal widths on both sides keep the clock in the middle, however full the gauges are.
constexpr float team_width = 250;

// Both teams' gauges run out towards the edges of the screen.
ui::progress_bar& add_gauge(ui::widget& to, const char* symbol, color tint, float height, bool own) {
    auto& line = to.add<ui::row>().gap(hud::gap);
    line.add<ui::icon>(symbol, 16, tint);
    auto& bar = line.add<ui::progress_bar>(0, tint).height(height).grow();
    // Rows run from right to left unless told otherwise, so only the other team's line and bar
    // need turning.
    if (!own) {
        line.left_to_right();
        bar.left_to_right();
    }
    return bar;
}

} // namespace

score_board::score_board(pl_controller& player, referee* umpire) : player(player) {
    align_items(ui::align::center).gap(hud::gap).touchable = false;
    const int own_team = team_index(player.match.team_tag);

    const gamemode mode = player.match.selectedmode;
    // A lesson starts with the endless sign, and so does a custom match with game_without_time
    // set; elsewhere the label is empty until the referee sends a text.
    const bool untimed =
        mode == gamemode::learn || (mode == gamemode::custome && !player.match.game_without_time);

    auto& board = add<ui::panel>().arrange_as(ui::flow::row).padding(12, 5).min_size(0, theme::touch_size);
    add_team(board, own_team, true);
    auto& dial = board.add<ui::panel>(ui::surface::well).padding(4, 0).width(88);
    auto& txt_time = dial.add<ui::label>(untimed ? "∞" : "").named("clock").heading().one_line().centered();
    // Teams are numbered 0 and 1, so 1 - own_team is the other one.
    add_team(board, 1 - own_team, false);

    if (!umpire)
        return;
    umpire->on_clock.subscribe(*this, [&txt_time, umpire](const std::string& text) {
        // Exactly 60 seconds left still has the normal colour.
        txt_time.text(text).tint(umpire->nm_sec_remain < 60 ? theme::danger : theme::text);
    });
    add_first_build_banner(*umpire);
}

void score_board::add_team(ui::widget& to, int team, bool own) {
    auto& side = to.add<ui::column>().width(team_width).gap(2);
    auto& bar = add_gauge(side, "heart", team_color(team), 14, own).named(fmt::format("health_{}", team));
    const auto refresh = [this, &bar, team] { bar.value(player.scores.health(team).fraction()); };
    player.scores.on_health_changed.subscribe(*this, refresh);
    // Draws the present health at once instead of waiting for the next change.
    refresh();
    add_resource(side, team, own);
}

void score_board::add_resource(ui::widget& to, int team, bool own) {
    const float mode = player.settings.GetFloat("sv_is_oil_mode", 0);
    if (mode == 0 || player.match.room.battle_mode != map_kind::classic ||
        player.match.selectedmode == gamemode::learn)
        return;
    // Another mode, a fraction between them too, leaves the display as the match showed it: empty.
    if (mode != 1 && mode != 2 && mode != 3) {
        add_gauge(to, "oil", theme::accent, 6, own);
        to.add<ui::label>("", 14).named(fmt::format("oil_{}", team)).muted().one_line().centered();
        return;
    }

    const resource counted = mode == 3 ? resource::zone : resource::oil;
    const char* title = mode == 3 ? "میزان مالکیت:" : "میزان استخراج نفت:";
    // The gauge fills towards the truncated goal; the text gives the goal as it stands.
    const float goal = player.settings.GetFloat(mode == 3 ? "sv_zone_must_earn" : "sv_oil_must_earn", 0) *
                       float(player.match.team_size(team));
    auto& bar = add_gauge(to, mode == 3 ? "flag" : "oil", theme::accent, 6, own);
    auto& text = to.add<ui::label>("", 14).named(fmt::format("oil_{}", team)).muted().one_line().centered();
    // The argument goes unused: whichever resource changed, the line reads its own total again.
    const auto refresh = [=, this, &bar, &text](resource) {
        const team_share share = player.scores.total(counted, team);
        bar.value(share.fraction());
        text.text(fmt::format("{}{}/{}", title, share.value, goal));
    };
    player.scores.on_resource_changed.subscribe(*this, refresh);
    refresh(counted);
}

void score_board::add_first_build_banner(referee& umpire) {
    auto& banner = add<ui::panel>().arrange_as(ui::flow::row).padding(12, 3).gap(hud::gap).visible(false);
    banner.add<ui::icon>("clock", 18, theme::accent);
    auto& text = banner.add<ui::label>("", theme::caption).named("first_build").bold().tint(theme::accent);
    // An empty optional hides the banner. The captures refer to child widgets, not to variables of
    // this function.
    umpire.on_first_build_time.subscribe(*this, [&](std::optional<int> left) {
        banner.visible(left.has_value());
        text.text(left ? fmt::format("{} ثانیه تا اتمام مهلت ساخت اولین خانه", *left) : "");
    });
}

} // namespace vx
