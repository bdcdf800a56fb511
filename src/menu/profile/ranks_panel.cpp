#include "menu/profile/ranks_panel.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/profile/rank_medal.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

constexpr float entry_width = 190, mount_width = 2 * (entry_width + theme::gap);

} // namespace

ranks_panel::ranks_panel(ui_menu& menu) : menu_panel(menu, "ranks", "درجه‌ها", "rank", 1220) {
    auto& line = body().add<row>().padding(0, 12);
    line.add<button>("decrease", "", [this] { step(-1); }).icon("right").size(52, 120);
    strip = &line.add<scroll>(scrolling::sideways).named("strip").grow().gap(theme::gap);
    line.add<button>("increase", "", [this] { step(1); }).icon("left").size(52, 120);
}

void ranks_panel::create_btn() {
    const rank_table& ranks = menu.online().ranks;
    const int xp = menu.store().GetInt("xp", 0), reached = ranks.level_of(xp);
    strip->clear();
    for (int level = 0; const player_xp_strct& rank : ranks.player_lvlup_xp_list) {
        auto& entry = strip->add<panel>(surface::card).named("rank_" + std::to_string(level));
        entry.width(entry_width).padding(10, 24).gap(6).align_items(align::center);
        auto& medal = entry.add<rank_medal>(136).margin({.bottom = 10});
        medal.display(rank.pic, level < reached ? 1 : level == reached ? ranks.progress(xp) : 0);
        medal.alpha = level > reached ? 0.5f : 1;
        entry.add<label>(rank.name).heading().one_line();
        entry.add<label>("تجربه‌ی لازم", theme::caption).muted();
        entry.add<label>(std::to_string(rank.lvlneed)).tint(level > reached ? theme::text : theme::good);
        if (level++ == reached)
            entry.highlight();
    }
    court.stop();
    strip->scroll_to(float(reached - 2) * (entry_width + theme::gap));
}

void ranks_panel::step(int direction) {
    strip->halt();
    const float from = strip->position();
    const float to = glm::clamp(from + float(direction) * mount_width, 0.f, strip->reach());
    court.restart(
        tween(0.2s, [this, from, to](float share) { strip->scroll_to(glm::mix(from, to, share)); }));
}

} // namespace vx
