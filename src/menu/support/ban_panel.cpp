/*
 * Draws a dialog while the saved ban flag is 1, and nothing otherwise. The flag is checked when
 * the panel is attached and again at each on_record event, so the dialog comes and goes with it.
 */
#include "menu/support/ban_panel.h"

#include "core/safe_calculator.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/support/support_widgets.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

void ban_panel::attached() {
    menu.online().data_mngr.on_record.subscribe(*this, [this] { chk_ban(); });
    chk_ban();
    // The ban may have been lifted.
    if (!children().empty() && menu.store().GetInt("singup", 0) == 1)
        menu.online().data_mngr.chkuser();
}

void ban_panel::chk_ban() {
    // Without this, each new record would stack another dialog and a lifted ban would stay on the
    // screen. attached() also depends on it, taking an empty panel to mean no ban.
    clear();
    if (menu.store().GetInt("ban", 0) != 1)
        return;
    auto& window = add<dialog>("panel_ban", "حساب شما مسدود شده است", action(), 680);
    auto& body = window.body();
    if (const std::string& reason = menu.online().data_mngr.pl.ban_reason; !reason.empty())
        body.add<label>(escape(reason)).named("txt_ban_reason").tint(theme::danger).max_height(150);
    body.add<label>("برای پیگیری، این دو شناسه را برای پشتیبانی بفرستید.").muted();
    // The account's identifier is stored under "email"; the support page reads the same key for
    // it.
    add_copy_row(body, menu, "copy_user_name", "شناسه‌ی حساب",
                 menu.store().GetString("email", ""));
    add_copy_row(body, menu, "copy_support_code", "کد پشتیبانی", world().service<device_info>().device_id);
    auto& foot = body.add<grid>(2);
    add_link_button(foot, menu, "open_messenger", "پشتیبانی", "send", outside_link::messenger).primary();
    foot.add<button>("exitgame", "خروج", [this] { world().service<app_lifecycle>().quit(); });
}

} // namespace vx
