/*
 * Builds the armory page and ties it into the menu. A browser and a customizer share one tree of
 * items, and show_customizer swaps them along with their header widgets. Choosing an airport in
 * the browser hands its catalogue entry to the customizer, and the back button returns to the
 * lists. add_armory makes the page first, because the hint keeps a reference to it.
 */
#include "menu/armory/armory_panel.h"

#include "engine/ui/ui.h"
#include "menu/armory/airport_customizer.h"
#include "menu/armory/armory_browser.h"
#include "menu/armory/learn_use_object.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

armory_panel::armory_panel(ui_menu& menu)
    : menu_panel(menu, "armory", "زرادخانه", "armory"), tree(menu.world()) {
    panel_country_slot = &head().add<row>().grow().justify(align::center);
    back = &head()
                .add<button>("close_panel_customize", "بازگشت",
                             [this] {
                                 customizer->close_panel_customize();
                                 show_customizer(false);
                                 browser->close_panel_customize();
                             })
                .icon("back", 22)
                .height(52);

    // The callback uses `customizer`, which is assigned just below, so it must not run while the
    // browser is still being constructed.
    browser =
        &body().add<armory_browser>(menu, tree, *panel_country_slot, [this](const armory_item& airport) {
            show_customizer(true);
            customizer->open_customize_airport(*airport.entry);
        });
    customizer = &body().add<airport_customizer>(menu, tree);

    // The lists show their locks as they were when they were made; a tap shows an item's as it is now.
    tree.unlock_earned();
    menu.online().data_mngr.on_record.subscribe(*this, [this] { tree.unlock_earned(); });
    show_customizer(false);
}

// A customisation that was open when the page was left is open again.
void armory_panel::opened() {
    browser->open_item();
}

// The browser fills the country slot, but the slot sits in the header, so hiding the browser alone
// would leave it showing.
void armory_panel::show_customizer(bool on) {
    customizer->visible(on);
    back->visible(on);
    browser->visible(!on);
    panel_country_slot->visible(!on);
}

void add_armory(ui_menu& menu) {
    auto& armory = menu.add_panel<armory_panel>(menu_page::armory);
    auto& tab = menu.add_tab("open_armory", "زرادخانه", "armory", menu_page::armory);
    tab.each_frame([&] { tab.dot(!customize_viewed(menu.store())); });

    auto& hint = menu.places.popups->add<learn_use_object>(menu, armory);
    auto& offer = menu.add_shortcut("open_missile_hint", "آموزش موشک", "missile",
                                    [&hint] { hint.start_learn_use_airplane_missile(); });
    menu.on_built.subscribe(offer, [&offer] { offer.bring_to_front(); });
    // The shortcut stays until the hint has been closed once, because close_learn stores the flag
    // that is read here.
    offer.each_frame([&] { offer.visible(!hint.chk_learn_use_missile()); });
}

} // namespace vx
