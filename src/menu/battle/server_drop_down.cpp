/*
 * Builds two widgets in one place: a button that stands in until the server list has arrived, and
 * the list itself. A frame callback swaps them and keeps the list's size and value in step with
 * the downloads and the choice. Taps go through change_item, which passes on at most one switch in
 * three seconds.
 */
#include "menu/battle/server_drop_down.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

void server_drop_down::attached() {
    auto& waiting = add<ui::button>("server_wait", "سرور", [this] {
                        menu.show_alert_msg(" هنوز داده های ضروری دریافت نشده اند");
                    }).icon("globe");
    auto& list = add<ui::drop_down>("server", std::vector<std::string>(), 0,
                                    [this](int index) { change_item(index); });
    each_frame([&, &downloads = menu.online().downloads] {
        waiting.visible(!downloads.sv_adress_geted);
        list.visible(downloads.sv_adress_geted);
        // Only the count is compared, as the captions are mere numbers: three servers give "1" to
        // "3" whatever their addresses.
        if (list.options().size() != downloads.servers.size()) {
            std::vector<std::string> captions;
            while (captions.size() < downloads.servers.size())
                captions.push_back("سرور " + std::to_string(captions.size() + 1));
            list.options(std::move(captions));
        }
        list.value(chosen.value_or(server_in_use()));
    });
}

int server_drop_down::server_in_use() const {
    const auto& servers = menu.online().downloads.servers;
    const auto found = std::ranges::find_if(servers, [&store = menu.store()](const server_Info& each) {
        return each.server_ip == store.GetString("server_ip", "") &&
               each.server_port == store.GetString("server_port", "");
    });
    // A stored address that matches no server counts as the first one.
    return found == servers.end() ? 0 : int(found - servers.begin());
}

void server_drop_down::change_item(int index) {
    if (real_time() < can_change_from)
        return menu.show_alert_msg("برای هر بار تغییر سرور باید 3 ثانیه صبر کنید");
    // Set only for an accepted change, so impatient taps don't lengthen the wait.
    can_change_from = real_time() + 3;
    menu.sv().connection.change_lobby_server(index);
    chosen = index;
}

} // namespace vx
