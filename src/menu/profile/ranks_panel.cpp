/*
 * Builds one card for each entry of the rank table whenever the panel opens, comparing the entry's
 * index with the level that the stored xp has reached. The two arrow buttons slide the strip
 * through move(), a coroutine held in court, so a new press restarts the slide from wherever the
 * strip then is.
 */
#include "menu/profile/ranks_panel.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/profile/rank_medal.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

constexpr float entry_width = 190;

} // namespace

ranks_panel::ranks_panel(ui_menu& menu)
    : menu_panel(menu, "ranks", "درجه‌ها", "rank", 1220), mount(2 * (entry_width + theme::gap)) {
    auto& line = body().add<row>().padding(0, 12);
    line.add<button>("decrease", "", [this] { decrease(); }).icon("right").size(52, 120);
    strip = &line.add<scroll>(scrolling::sideways).named("strip").grow().gap(theme::gap);
    line.add<button>("increase", "", [this] { increase(); }).icon("left").size(52, 120);
}

void ranks_panel::create_btn() {
    const rank_table& ranks = menu.online().ranks;
    const int xp = menu.store().GetInt("xp", 0), reached = ranks.level_of(xp);
    strip->clear();
    for (int level = 0; const player_xp_strct& rank : ranks.player_lvlup_xp_list) {
        auto& entry = strip->add<panel>(surface::card).named("rank_" + std::to_string(level));
        entry.width(entry_width).padding(10, 24).gap(6).align_items(align::center);
        auto& medal = entry.add<rank_medal>(136).margin({.bottom = 10});
        // With level 3 reached, entries 0 to 2 get a full ring, entry 3 gets progress(xp), and
        // entries from 4 on get an empty ring at half alpha.
        medal.display(rank.pic, level < reached ? 1 : level == reached ? ranks.progress(xp) : 0);
        medal.alpha = level > reached ? 0.5f : 1;
        entry.add<label>(rank.name).heading().one_line();
        entry.add<label>(std::to_string(rank.lvlneed)).named("txt_xp_need_daraje");
        ++level;
    }
}

void ranks_panel::increase() {
    if (selected_btn <= 20)
        ++selected_btn;
    court.restart(move(true));
}

void ranks_panel::decrease() {
    if (selected_btn > 0)
        --selected_btn;
    court.restart(move(false));
}

// From wherever the strip is, a twentieth of the way every 0.01 s.
routine ranks_panel::move(bool right) {
    strip->halt();
    const float from = strip->position();
    // Near an end the step is cut short: from 700 with a mount of 400 and a reach of 900, the
    // target is 900.
    const float target = glm::clamp(from + (right ? mount : -mount), 0.f, strip->reach());
    for (float t = 0;;) {
        t = glm::clamp(t + 0.05f, 0.f, 1.f);
        strip->scroll_to(glm::mix(from, target, t));
        // At an end the target equals the start, so the first pass returns here without waiting.
        if (std::abs(strip->position() - target) < 1)
            co_return;
        co_await wait_real(10ms);
    }
}

} // namespace vx
