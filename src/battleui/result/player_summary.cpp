/*
 * Builds the player's card blank and fills it in two separate ways: show_xp rewrites the rank and
 * experience lines for a given amount, and appear fades the sections in. The constructor calls
 * show_xp itself, so the card already holds the standing before the match when it appears.
 * Afterwards show_xp can be called again and again, as a running count does. Wins, losses and
 * their ratio are set once.
 */
#include "battleui/result/player_summary.h"

#include <fmt/core.h>

#include "battleui/rank_badge_view.h"
#include "battleui/result/match_end.h"
#include "battleui/result/xp_table.h"
#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {
namespace {

namespace theme = ui::theme;

// Adds one figure over its caption; an absent value is written as a dash, so it can't be mistaken
// for zero.
void add_total(ui::widget& to, const char* name, const char* title, std::optional<int> value, color tint) {
    auto& card = to.add<ui::panel>(ui::surface::well).align_items(ui::align::center).padding(6).gap(0);
    card.add<ui::label>(value ? std::to_string(*value) : "-").named(name).title().tint(tint);
    card.add<ui::label>(title, theme::caption).muted().one_line();
}

} // namespace

std::string emblem_of(world& in, int nm_country) {
    const auto* faction = in.service<const catalogue>().faction(nm_country);
    return faction ? "emblem_" + faction->code : "flag";
}

// Keeps a reference to the world's rank table, which must therefore outlive the card.
player_summary::player_summary(vx::world& in, const match_outcome& outcome, int nm_country)
    : panel(ui::surface::card), ranks(in.service<const rank_table>()) {
    const auto& store = in.service<safeCalculator>();
    padding(theme::padding).justify(ui::align::stretch);

    auto& head = add<ui::row>().gap(12);
    // The empty badge is a placeholder until show_xp below sets the real one.
    img_xp_result = &head.add<rank_badge_view>(rank_badge{}, 68);
    auto& who = head.add<ui::column>().gap(0).grow();
    who.add<ui::label>(ui::escape(store.GetString("name", ""))).heading().may_elide();
    txt_xp_name_result = &who.add<ui::label>().named("rank").tint(theme::accent).one_line();
    auto& country = head.add<ui::column>().align_items(ui::align::center).gap(2);
    country.add<ui::icon>(emblem_of(in, nm_country), 40);
    country
        .add<ui::label>(ui::escape(store.GetString(fmt::format("namecountry{}", nm_country), "")),
                        theme::caption)
        .muted();

    auto& experience = add<ui::column>().gap(2);
    txt_xp_total_result = &experience.add<ui::label>().named("total_xp").bold().one_line();
    txt_xp_need_result = &experience.add<ui::label>("", 18).muted().one_line();
    txt_xp_dif_result = &experience.add<ui::label>("", 18).muted().one_line();

    auto& totals = add<ui::grid>(3);
    add_total(totals, "wins", "برد", outcome.wincount, theme::good);
    add_total(totals, "losses", "باخت", outcome.loosecount, theme::danger);
    add_total(totals, "ratio", "نسبت برد", calculate_kd(outcome.wincount, outcome.loosecount), theme::text);

    show_xp(outcome.xp);
    // Has to follow show_xp, which writes a caption for the running total into the same label;
    // here the amount is the one from before the match.
    txt_xp_total_result->text(fmt::format(" تجربه قبل از بازی: {}", outcome.xp));
    // The sections are made transparent rather than hidden, and appear brings them back.
    head.alpha = experience.alpha = totals.alpha = 0;
}

void player_summary::appear() {
    for (const auto& each : children())
        fade_in(*each);
}

// Uses the level as an index into the rank list, so the list must not be empty.
void player_summary::show_xp(int xp) {
    const auto& list = ranks.player_lvlup_xp_list;
    const std::size_t level = ranks.level_of(xp);
    img_xp_result->badge(list[level].pic);
    txt_xp_name_result->text(ranks.get_xpname(xp));
    // The last rank has no successor: list[level + 1] would be past the end, so both lines about
    // the next rank are blanked.
    if (level + 1 == list.size()) {
        txt_xp_need_result->text("");
        txt_xp_dif_result->text("");
        return;
    }
    const player_xp_strct& next = list[level + 1];
    txt_xp_need_result->text(fmt::format("مورد نیاز برای درجه {}: {}", next.name, next.lvlneed));
    // At 850 experience with the next rank at 1000, this shows 150.
    txt_xp_dif_result->text(fmt::format("اختلاف: {}", next.lvlneed - xp));
    txt_xp_total_result->text(fmt::format("مجموع تجربه: {}", xp));
}

} // namespace vx
