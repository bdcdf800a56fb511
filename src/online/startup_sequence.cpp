/*
 * Runs the menu's opening requests one after another and repeats the whole pass until the player's
 * record has arrived, then raises `on_data_complete`. chksingup comes first and decides how the
 * menu opens; get_all_req then puts the sequence in its slot, where a new start replaces a running
 * one.
 */
#include "online/startup_sequence.h"

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/world.h"
#include "online/online_services.h"

namespace vx {

startup_sequence::startup_sequence(back_end& host, online_services& online)
    : web_client(host), online(online) {
    // Another account makes the fetched data stale but lets a running sequence go on; signing out
    // ends it as well.
    online.session.on_account_changed.subscribe(*this, [this] { all_data_recived = false; });
    online.session.on_signed_out.subscribe(*this, [this] {
        all_data_recived = false;
        stop();
    });
}

// A set "must_sign" gives the start button once: it is cleared here, so the next call starts at
// once.
menu_entry startup_sequence::chksingup() {
    if (store.GetInt("singup", 0) != 1) {
        online.downloads.set_first_tmpdata();
        if (developer_name.empty())
            return menu_entry::sign_in_screens;
        store.set_chksum("singup", 1, false);
        if (!host.is_guest()) {
            store.set_chksum("login_token", "", false);
            store.set_chksum("name", developer_name, false);
        }
    } else if (store.GetInt("must_sign", 0) != 1) {
        return menu_entry::start_at_once;
    }
    store.set_chksum("must_sign", 0);
    return menu_entry::start_button;
}

void startup_sequence::get_all_req() {
    online.matches.forget_running_match();
    online.news.msg_recived = false;
    enum_req_all.restart(base_all_req());
}

routine startup_sequence::base_all_req() {
    for (;;) {
        progress = 0;
        // Looked at only between passes; a pass under way is ended by stop().
        if (in_battle && in_battle())
            co_return;
        co_await one_pass();
        loose_for_no_internet = store.GetInt("loose_for_no_internet", 0) == 1;
        if (online.data_mngr.user_data_recive)
            break;
    }
    progress = 1;
    all_data_recived = true;
    on_data_complete();
}

routine startup_sequence::one_pass() {
    progress = 0;
    // The probes below may each take 3 s, so they wait until chkping agrees.
    while (!host.chkping())
        co_await wait_real(1s);
    for (bool reached = co_await CheckInternetConnection(); !reached;
         reached = co_await CheckInternetConnection())
        co_await wait_real(1s);

    co_await online.support.uptavaible();
    progress = 0.1f;
    co_await wait_real(0.2s);

    // Has to come before the player's record is asked for, since a new guest has no account until
    // then.
    if (!developer_name.empty() && host.login_token().empty()) {
        co_await online.accounts.Signup_Guest("guest", "", "", host.device.device_id, developer_name, 0);
        store.set_chksum("singup", 1);
    }
    co_await online.data_mngr.chkuserhast();
    progress = 0.5f;
    co_await wait_real(0.5s);

    co_await online.downloads.load_setting_file();
    co_await wait_real(1s);

    co_await online.news.get_news();
    progress = 0.6f;
    co_await wait_real(0.2s);

    co_await online.downloads.get_data_bot();
    progress = 0.7f;
    co_await wait_real(0.2s);

    co_await online.downloads.get_sv_multiaddress_enum();
    progress = 0.8f;
}

task<bool> startup_sequence::CheckInternetConnection() {
    const std::string probes[] = {host.address.web + '/', store.GetString("chknetsite", "")};
    // The second address is tried only if the first fails, and an unset one is skipped.
    for (const std::string& address : probes) {
        if (address.empty())
            continue;
        http_request request = http_request::head(address);
        request.time_out = 3s;
        const http_reply reply = co_await host.world.service<http_client>().fetch(request);
        if (reply.ok())
            co_return true;
    }
    co_return false;
}

} // namespace vx
