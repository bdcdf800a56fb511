/*
 * Tells the player that a newer game is out and offers two stores to get it from. The content is
 * built once, in the constructor. Two events, one from the online services and one from the game
 * connection, lead to ShowUpdateAvailable, which brings up the page and ends a search.
 */
#include "menu/support/update_panel.h"

#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/support/support_widgets.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

update_panel::update_panel(ui_menu& menu)
    : menu_panel(menu, "update", "به‌روزرسانی", "download", 640) {
    body().add<icon>("upgrade", 96, theme::accent).align_self(align::center).margin(8);
    body().add<label>("نسخه‌ی تازه‌ی بازی آماده است").heading().centered();
    body()
        .add<label>(
            "برای نبرد با دیگر بازیکنان، بازی را به‌روز کنید.")
        .muted()
        .centered();
    auto& stores = body().add<grid>(2).margin({.top = 10});
    add_link_button(stores, menu, "first_store", "فروشگاه اول", "shop", outside_link::first_store).primary();
    add_link_button(stores, menu, "second_store", "فروشگاه دوم", "shop", outside_link::second_store)
        .primary();
    menu.online().support.on_update_available.subscribe(*this, [this] { ShowUpdateAvailable(); });
    menu.sv().connection.on_update_required.subscribe(*this, [this] { ShowUpdateAvailable(); });
}

// Leaving the battle page already ends a search; one that is still running (the page was kept) ends here.
void update_panel::ShowUpdateAvailable() {
    menu.show_panel(menu_page::update);
    // Read after the page change, so a search that the change has ended is not stopped twice.
    // Without a connection the search is left alone.
    if (server_base& sv = menu.sv(); sv.connection.connected_to_sv() && sv.search.search_game) {
        menu.online().host.log("stop search because update available");
        sv.search.stop_search_game();
    }
}

} // namespace vx
