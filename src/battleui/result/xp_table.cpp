/*
 * Builds the whole experience table at once, transparent, and reveals it piece by piece as the
 * show methods are called. One row index picks the description and factor in kinds, the amount in
 * counts and the widgets in lines. The counting runs in routines that write to labels kept by
 * pointer, and part_of gives the number to show at each moment. The table starts nothing by
 * itself: the caller sets the order and the pauses.
 */
#include "battleui/result/xp_table.h"

#include "battleui/result/match_end.h"
#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

namespace theme = ui::theme;

struct row_kind {
    const char *name, *title;
    int zarb;
};

// The order is that of the counts given to the constructor: damage, lost, built. A new kind needs
// its place in both, and a higher xp_table::rows.
constexpr row_kind kinds[xp_table::rows] = {
    {"damage", "خسارت به دشمن", xp_per_damage},
    {"lost", "ساختمان از دست رفته", xp_per_building_lost},
    {"built", "ساختمان ساخته شده", xp_per_building_placed},
};

// After the description: count, sign, factor, sum.
constexpr float widths[] = {90, 50, 120, 160};

// The titles and the rows both take their widths from here, which keeps the columns aligned;
// column runs from 0 to 3.
ui::label& add_cell(ui::widget& to, int column, std::string text, float size = theme::body) {
    return to.add<ui::label>(std::move(text), size).one_line().centered().width(widths[column]);
}

std::string xp_text(int amount) {
    return std::to_string(amount) + " تجربه";
}

// Cuts towards zero: 7 at an eased share of 0.5 is 3.5 and shows as 3. The product is taken in
// double, since a float no longer holds every int above 16777216.
int part_of(int whole, float share) {
    return int(double(whole) * ease::out(share));
}

routine fade(ui::widget& target, seconds delay, seconds duration) {
    target.alpha = 0;
    co_await target.wait_real(delay);
    const auto apply = [&target](float share) { target.alpha = share; };
    co_await target.tween(duration, apply);
}

} // namespace

// The routine runs on the target itself and the call returns at once, so several fades can
// overlap.
void fade_in(ui::widget& target, seconds delay, seconds duration) {
    target.run(fade(target, delay, duration));
}

xp_table::xp_table(std::array<int, rows> counts) : counts(counts) {
    gap(2);
    header = &add<ui::panel>(ui::surface::well).padding(12, 3);
    titles = &header->add<ui::row>().gap(0);
    titles->add<ui::label>("توضیحات", theme::caption).muted().grow();
    for (int column = 0; const char* title : {"تعداد", "ضرب", "تجربه در واحد", "مجموع"})
        add_cell(*titles, column++, title, theme::caption).muted();

    for (int row = 0; row < rows; ++row) {
        const row_kind& kind = kinds[row];
        auto& cells = add<ui::row>().named(kind.name).gap(0).padding(12, 0).height(40);
        cells.add<ui::label>(kind.title).one_line().grow();
        auto& count = add_cell(cells, 0, "").bold();
        add_cell(cells, 1, "×").muted();
        add_cell(cells, 2, std::to_string(kind.zarb)).muted();
        // The count and the sum stay empty until showline_enum writes to them.
        lines[row] = {&cells, &count, &add_cell(cells, 3, "")};
        cells.alpha = 0;
    }

    foot = &add<ui::panel>(ui::surface::well).arrange_as(ui::flow::row).padding(12, 0).height(54);
    foot->add<ui::label>("تجربه کسب شده").bold().one_line().grow();
    txt_totalxp_earned_result =
        &foot->add<ui::label>().named("earned").title().tint(theme::accent).one_line();
    // The titles sit inside the header but have an alpha of their own, so show_header and
    // show_titles are both needed.
    header->alpha = titles->alpha = foot->alpha = 0;
}

void xp_table::show_header() {
    fade_in(*header);
}

void xp_table::show_titles() {
    fade_in(*titles, 0.1s);
}

// The row must be from 0 to rows - 1; it indexes the arrays unchecked.
void xp_table::showline(int row) {
    run(showline_enum(row));
}

// The labels fade in; then the count and the sum appear, and each counts up with its own sound.
routine xp_table::showline_enum(int row) {
    line& cells = lines[row];
    cells.count->alpha = cells.sum->alpha = 0;
    fade_in(*cells.all, 0s, 0.5s);
    co_await wait_real(0.5s);
    cells.count->alpha = cells.sum->alpha = 1;
    play_sound(world(), "count");
    // Started without waiting, so the count and the sum run through the same second. The whole
    // line takes 0.5 + 1 = 1.5 seconds.
    run(tween(1s, [this, row](float share) {
        lines[row].count->text(std::to_string(part_of(counts[row], share)));
    }));
    play_sound(world(), "count");
    // The factor is applied to the count already cut, so the sum shown is a whole multiple of it.
    // With a factor of 3 and a count of 10 at an eased 0.25, the count is 2 and the sum 6, not 7.
    co_await tween(1s, [this, row](float share) {
        lines[row].sum->text(xp_text(kinds[row].zarb * part_of(counts[row], share)));
    });
}

// The total is the caller's figure; it is not added up from the rows here.
void xp_table::show_total(int earned) {
    fade_in(*foot);
    play_sound(world(), "coins");
    run(tween(2s, [this, earned](float share) {
        txt_totalxp_earned_result->text(xp_text(part_of(earned, share)));
    }));
}

// Words stand in for the number: they appear in full, without counting or sound, smaller and not
// bold.
void xp_table::show_total(std::string_view in_words) {
    fade_in(*foot);
    txt_totalxp_earned_result->text(in_words).font_size(theme::body).bold(false);
}

} // namespace vx
