/*
 * Runs the missile hint as a routine that shows a step, polls once a second until the player has
 * done it, and moves on to the next. Progress is read from the armory's widgets, so nothing there
 * has to report to the hint. show_learn leaves the name of the next widget in pointed_at, and draw
 * finds that widget and frames it.
 */
#include "menu/armory/learn_use_object.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/armory/airport_customizer.h"
#include "menu/armory/armory_browser.h"
#include "menu/armory/armory_panel.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

constexpr char closed_key[] = "learn_use_missile";
// Steps 0 to 3 are tested by done(); step 4 has no test and stays up until the player closes the
// note.
constexpr int last_step = armory_tree::hint_steps - 1;

} // namespace

learn_use_object::learn_use_object(ui_menu& menu, const armory_panel& armory) : menu(menu), armory(armory) {
    named("missile_hint").hide();
    // Over the end of the tab bar, where it hides nothing that the steps need.
    auto& note =
        add<panel>(surface::solid).highlight().anchored(anchor::bottom_left).margin(12).size(496, 80);
    note.arrange_as(flow::row).padding(12, 4);
    note.add<icon>("help", 30, theme::accent);
    txt_step = &note.add<label>("", 17).grow();
    note.add<button>("close_learn", "", [this] { close_learn(); }).icon("close", 20).quiet();
}

bool learn_use_object::chk_learn_use_missile() const {
    return menu.store().GetInt(closed_key, 0) == 1;
}

void learn_use_object::start_learn_use_airplane_missile() {
    // Starting again in mid-sequence goes back to the first step.
    start_learn.restart(lead());
}

void learn_use_object::close_learn() {
    // If the routine ran on, its next show_learn would bring the note back.
    start_learn.stop();
    hide();
    menu.store().set_chksum(closed_key, 1);
}

routine learn_use_object::lead() {
    for (int step = 0; step < last_step; ++step) {
        show_learn(step);
        for (bool passed = false; !passed;) {
            // The test comes before the wait, so a step that is already done still stays readable
            // for a second. Steps only go forward: leaving the armory later does not bring an
            // earlier one back.
            passed = done(step);
            co_await wait_real(1s);
        }
    }
    show_learn(last_step);
}

bool learn_use_object::done(int step) const {
    // The country must be 0, because show_learn picks its airport from that country's buildings.
    const bool first_country = armory.visible() && armory.browser->country() == 0;
    const bool passed[] = {armory.visible(), first_country && armory.browser->lists_buildings(),
                           first_country && armory.browser->offers_customization(),
                           armory.visible() && armory.customizer->visible()};
    return passed[step];
}

void learn_use_object::show_learn(int step) {
    const auto& buildings = armory.tree.list_building(0);
    // The position of the first customizable building makes the tile's name: the third one gives
    // building_2. If there is none, the number equals the list's size.
    const auto airport = std::ranges::find_if(buildings, &armory_item::is_customizable) - buildings.begin();
    const std::string targets[] = {"open_armory", "country_0", "building_" + std::to_string(airport),
                                   "btn_customize_airport", "missile"};
    pointed_at = targets[step];
    txt_step->text(armory.tree.hint()[step]);
    show();
}

void learn_use_object::draw(draw_list& out) const {
    // Looked up by name at every draw, since refilling a list destroys its tiles and a kept
    // pointer would dangle. The tab lies outside the page, hence the second search.
    const widget* target = armory.find(pointed_at);
    if (!target)
        target = menu.places.tabs->find(pointed_at);
    if (!target || !target->shown() || target->visible_bounds().empty())
        return;
    // The pulse runs between 0 and 1, so the frame stands from 2 to 6 units outside the target.
    const float pulse = 0.5f + 0.5f * float(std::sin(real_time() * 5));
    out.box(target->visible_bounds().inset(-2 - 4 * pulse),
            {.radius = theme::radius, .border = 3, .border_color = theme::good});
}

} // namespace vx
