/*
 * Builds the support page: the account's identifiers, the links out of the game and the care of
 * the saved data, with a button for the developer's tools when the store allows it. The
 * constructor leaves the page empty; opened() clears it and builds it from the store, so each
 * visit shows the values of that moment. Erasing the data runs as a routine that ends in a
 * relaunch. add_support registers this page together with the other support panels.
 */
#include "menu/support/support_panel.h"

#include "battleui/section_card.h"
#include "core/safe_calculator.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/support/ban_panel.h"
#include "menu/support/debug_panel.h"
#include "menu/support/support_widgets.h"
#include "menu/support/update_panel.h"
#include "menu/support/whats_new.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

support_panel::support_panel(ui_menu& menu) : menu_panel(menu, "support", "حساب و پشتیبانی", "help", 1120) {}

void support_panel::opened() {
    // The header is rebuilt like the body, because the flag behind its button may have changed
    // since the last visit; without the clear, a second button would join the first.
    head().clear();
    if (menu.store().GetInt("dv_debug", 0) == 1)
        head().add<button>("open_debug", "ابزار توسعه", [this] { open_debug_panel(menu); }).icon("computer");
    body().clear();
    auto& sides = body().add<row>().align_items(align::stretch);
    add_account(sides.add<section_card>("حساب کاربری", "user").grow(1.2f));
    auto& rest = sides.add<column>().grow();
    add_links(rest.add<section_card>("ارتباط با ما", "chat").grow());
    add_saved_data(rest.add<section_card>("اطلاعات بازی", "download"));
}

void support_panel::add_account(widget& to) {
    const safeCalculator& store = menu.store();
    // A missing value comes back as an empty string, and the test for the contact button below
    // relies on that: one empty value is enough to offer it.
    const std::string email = store.GetString("user_email", ""), phone = store.GetString("user_phone", "");
    add_copy_row(to, menu, "copy_support_code", "کد پشتیبانی", world().service<device_info>().device_id);
    // "email" holds the account's identifier, while the mail address of the next row is under
    // "user_email"; the two keys are not interchangeable.
    add_value_row(to, "txt_user_name", "شناسه‌ی حساب", store.GetString("email", ""));
    add_value_row(to, "txt_user_email", "ایمیل", email);
    add_value_row(to, "txt_user_phone", "شماره‌ی همراه", phone);
    // chk_show_add_phone_email: hidden for a guest, and for an account that has both.
    if (!menu.online().host.is_guest() && (email.empty() || phone.empty()))
        to.add<button>("btn_add_phone_email", "افزودن شماره یا ایمیل", [this] { menu.on_add_contact(); })
            .icon("plus")
            .primary();
}

void support_panel::add_links(widget& to) {
    auto& links = to.add<grid>(2).gap(8);
    add_link_button(links, menu, "open_messenger", "پیام‌رسان", "send", outside_link::messenger);
    add_link_button(links, menu, "open_social", "شبکه‌ی اجتماعی", "share",
                    outside_link::social);
    add_link_button(links, menu, "open_web", "وب‌سایت", "globe", outside_link::web);
    add_link_button(links, menu, "open_contact", "تماس با ما", "mail", outside_link::contact);
    // The group's page is the contact page too.
    add_link_button(links, menu, "open_messenger_group", "گروه بازیکنان", "allies", outside_link::contact);
    // Added to the card and not to the grid, so it stands apart below the pairs of links.
    add_link_button(to, menu, "nazar", "به بازی امتیاز بدهید", "star", outside_link::rating);
}

void support_panel::add_saved_data(widget& to) {
    support_service& support = menu.online().support;
    auto& buttons = to.add<grid>(2).gap(8);
    auto& restore = buttons.add<button>("btn_get_data", "بازیابی از سرور", [&support] { support.getdata(); });
    // Asked each frame, so the button is disabled while a restore runs and comes back by itself
    // when it ends.
    restore.icon("refresh").each_frame([&] { restore.enabled(!support.restoring()); });
    buttons.add<button>("delete_all_data_save", "پاک کردن همه", [this] { run(delete_all_data_save()); })
        .icon("trash")
        .danger();
}

// The order matters: startup is stopped, the store emptied, the menu covered, and only after a
// second is the store emptied once more and the game restarted. The second erase has to stay
// directly before the relaunch, with no wait between them in which something could be written
// again.
routine support_panel::delete_all_data_save() {
    menu.online().startup.stop();
    menu.store().erase_all();
    // Nothing more is tapped into the emptied store before the restart.
    menu.places.popups->add<panel>(surface::scrim);
    co_await wait_real(1s);
    // A reply that was on its way may have written since.
    menu.store().erase_all();
    world().service<app_lifecycle>().relaunch();
}

void add_support(ui_menu& menu) {
    add_whats_new(menu);
    menu.add_panel<support_panel>(menu_page::support);
    menu.add_tool("open_support", "پشتیبانی", "help", [&menu] { menu.show_panel(menu_page::support); });
    menu.add_panel<update_panel>(menu_page::update);
    // Goes among the popups and not the pages, so it can lie over whichever page is shown.
    menu.places.popups->add<ban_panel>(menu);
}

} // namespace vx
