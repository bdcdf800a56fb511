/*
 * Builds the armory's list of ability rows from a finished sheet. `show_sheet` discards the old
 * rows and walks through `ability_row` in order, using the same index for the wording and the
 * figure. `add_row` lays out one line, and `draw_bar` paints its bar from the shares it is given.
 * No figures are calculated here.
 */
#include "menu/armory/ability_panel.h"

#include "engine/ui/ui.h"
#include "menu/armory/ability_sheet.h"

namespace vx {

using namespace ui;

namespace {

struct row_words {
    const char *name, *caption, *icon;
};

// In the order of `ability_row`.
constexpr row_words words[] = {
    {"health", "سلامتی", "health"},
    {"radar", "برد رادار", "radar"},
    {"radius_dmg", "شعاع انفجار", "explosion"},
    {"speed", "سرعت", "speed"},
    {"is_stealth", "رادارگریزی", "stealth"},
    {"anti_stealth", "ضد رادارگریز", "eye"},
    {"building_dmg", "ساختمان", "base"},
    {"airplane_dmg", "هواپیما", "plane"},
    {"dron_dmg", "پهپاد", "drone"},
    {"heli_dmg", "هلیکوپتر", "helicopter"},
    {"missile_dmg", "موشک", "missile"},
    {"navy_dmg", "کشتی", "ship"},
    {"gunit_dmg", "زمینی", "tank"},
};
// Catches a row added to the enum without its words, but not a wrong order, which would put
// captions beside other rows' figures.
static_assert(std::size(words) == std::size_t(ability_row::count));
// Only ever reset: every item's production time reads "-".
constexpr row_words time_create{"time_create", "زمان ساخت", "clock"};

void draw_bar(draw_list& out, const rect& area, const ability_bar& figure) {
    // A share above zero is at least as wide as the bar is high, which leaves room for the round
    // ends: 0.02 of 100 at height 8 is drawn 8 wide. A zero share draws nothing.
    const auto fill = [&](float share, color tint) {
        if (share > 0)
            out.box({{area.max.x - std::max(share * area.width(), area.height()), area.min.y}, area.max},
                    tint, area.height() / 2);
    };
    fill(1, theme::well);
    fill(figure.increase, theme::good);
    fill(figure.decrease, theme::danger);
    fill(figure.bar, theme::accent);
}

void add_row(widget& to, const row_words& said, const ability_bar& figure) {
    auto& line = to.add<row>().named(said.name).grow().gap(6);
    line.add<icon>(said.icon, 20, theme::muted);
    line.add<label>(said.caption, 15).one_line().width(88);
    // The figure is captured by value because drawing happens later, when the sheet passed to
    // `show_sheet` may be gone.
    line.add<drawing>([figure](draw_list& out, const rect& area) { draw_bar(out, area, figure); })
        .grow()
        .height(8);
    line.add<label>(figure.text, 16).named("figure").bold().one_line().text_align(align::end).width(44);
}

} // namespace

ability_panel::ability_panel() : chained(surface::card) {
    named("panel_ability").width(286).padding(12, 8).gap(0);
}

void ability_panel::show_sheet(const ability_sheet& sheet) {
    // Without this, each further item would add its rows below the previous ones.
    clear();
    for (int index = 0; index < int(ability_row::count); ++index) {
        const auto shown = ability_row(index);
        // The rows from here on are damage by target, so the divider and heading go in before this
        // one.
        if (shown == ability_row::building_dmg) {
            add<divider>().margin({.top = 6, .bottom = 6});
            add<label>("آسیب به", theme::caption).bold();
        }
        add_row(*this, words[index], sheet[shown]);
        if (shown == ability_row::health)
            add_row(*this, time_create, ability_bar());
    }
}

} // namespace vx
