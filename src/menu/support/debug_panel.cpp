/*
 * Opens a dialog for pointing the game at another server, connecting or disconnecting by hand, and
 * searching without computer players. It sits in a holder of its own among the popups, and closing
 * destroys the holder with all that is in it. The switches write to the store as they are tapped.
 */
#include "menu/support/debug_panel.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

void open_debug_panel(ui_menu& menu) {
    safeCalculator& store = menu.store();
    game_connection& link = menu.sv().connection;
    auto& holder = menu.places.popups->add<stack>();
    auto& window = holder.add<dialog>(
        "debug_panel", "ابزار توسعه", [&holder] { holder.destroy(); }, 640);
    auto& body = window.body();

    auto& address = body.add<row>().left_to_right();
    auto& inp_dv_sv = address.add<text_input>("inp_dv_sv", "نشانی").grow();
    auto& inp_dv_port = address.add<text_input>("inp_dv_port", "درگاه").numeric().max_length(5).width(140);
    inp_dv_sv.text(store.GetString("dv_custome_server_ip", ""));
    inp_dv_port.text(store.GetString("dv_custome_server_port", ""));

    // The address and port are stored before the flag, so the flag is not set ahead of the values
    // it refers to. Both fields and the store are references here, so the handler reaches the
    // objects themselves after this function has returned; a plain local captured this way would
    // dangle.
    body.add<toggle>("dv_custome_sv", "اتصال به این سرور", store.GetInt("dv_custome_sv", 0) == 1,
                     [&](bool on) {
                         if (on) {
                             store.set_chksum("dv_custome_server_ip", inp_dv_sv.text(), false);
                             store.set_chksum("dv_custome_server_port", inp_dv_port.text(), false);
                         }
                         store.set_chksum("dv_custome_sv", int(on));
                     });
    body.add<toggle>("dv_disable_bot", "جستجو بدون بازیکن رایانه‌ای",
                     store.GetInt("dv_disable_bot", 0) == 1,
                     [&store](bool on) { store.set_chksum("dv_disable_bot", int(on)); });
    auto& status = body.add<label>("", theme::caption).muted().centered();
    // Read again each frame, so the line follows the connection's text without an event.
    status.each_frame([&] { status.text(escape(link.txt_debuglogin)); });

    window.add_button("dv_conn_to_sv", "اتصال", [&link] { link.Connect(); });
    window.add_button("dv_disc_from_sv", "قطع", [&link] { link.disconnect(); });
    window.add_button("reset_to_dif_data", "مقادیر اولیه",
                      [&menu] { menu.online().downloads.set_first_tmpdata(); });
}

} // namespace vx
