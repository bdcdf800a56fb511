/*
 * Announces the player to the back end, downloads the record when told to, and writes it to the
 * store, while stock counts travel the other way in an upload loop. The two directions can cross,
 * so a stored mark, an event counter and the stored owner of the counts decide which side's stocks
 * win. `user_data_recive` gates the download: it is raised once a record has been taken over, and
 * must be lowered before another is fetched.
 */
#include "online/record/data_controller.h"

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/world.h"
#include "online/account/account_session.h"
#include "online/record/match_reports.h"

namespace vx {
namespace {

// The record holds this stock, but it is never uploaded.
constexpr std::string_view stock_kept_back = "nz_missile_gcount_v2";

} // namespace

data_controller::data_controller(back_end& host, account_session& session, match_reports& matches)
    : web_client(host), session(session), matches(matches),
      stock_keys(host.world.service<catalogue>().stock_keys()) {
    chk_validity_airplane(store);
    matches.on_late_result.subscribe(*this, [this] { refresh(); });
    // The old account's record must not pass for the new one's. With the flag lowered, the next
    // `chkuser` asks again.
    session.on_account_changed.subscribe(*this, [this] {
        pl = {};
        user_data_recive = false;
    });
}

void data_controller::chkuser() {
    if (coordinator_faction)
        nm_country = coordinator_faction();
    if (!user_data_recive)
        run(chkuserhast());
}

void data_controller::refresh() {
    user_data_recive = false;
    chkuser();
}

http_request data_controller::announcement(const char* stuff) const {
    http_fields fields{{"system", host.device.device_id},
                       {"usernameplayer", host.account_id()},
                       {"displayname", store.GetString("name", "")},
                       {"nm_country", std::to_string(nm_country)}};
    // Compared as text, since comparing two `const char*` would compare addresses.
    if (std::string_view(stuff) == web_operation::check_player)
        fields.emplace_back("app_ver", host.device.app_version);
    fields.emplace_back("phone_model", host.phone_model());
    fields.emplace_back("data", "{invite count:" + std::to_string(store.GetInt("count_invite", 0)) + '}');
    return host.operation(stuff, fields);
}

routine data_controller::chkuserhast() {
    // Remembered before the wait: an "unknown_account" that answers an earlier login must not sign
    // out a player who has logged in again meanwhile.
    const std::string token = host.login_token();
    const http_reply reply = co_await host.send(announcement(web_operation::check_player));
    if (!reply.ok()) {
        host.log("Error receiving chk user: " + reply.error);
        co_return;
    }
    host.log("Data received chk user: " + reply.body);
    if (reply.body == "load_data")
        co_await get_data_pl();
    else if (reply.body == "unknown_account" && token == host.login_token())
        session.sign_out(); // no record will ever come for it: only the sign-in screens lead on
}

routine data_controller::get_data_pl() {
    // An upload begun or confirmed while the download is under way changes the counter, which
    // tells that the record may hold counts from before it.
    const int stock_events_before = stock_events;
    const http_reply reply = co_await host.send(host.own_operation(web_operation::player_record));
    // The record holds the player's phone and e-mail address, so only its size is logged.
    host.log("data receive get_data_pl: " + std::to_string(reply.body.size()) + " bytes");
    if (!reply.ok()) {
        host.log("Connection error while getting player data: " + reply.error);
        co_return;
    }
    const json_value record = json_of(reply);
    // The account can change during the wait, so the record must name the one that is signed in
    // now. The empty id is tested separately, because a record without a username would otherwise
    // match it.
    if (host.account_id().empty() || record["username"].text() != host.account_id()) {
        host.log("Invalid JSON received from server.");
        co_return;
    }

    pl = get_data_result::from_json(record, stock_keys);
    initilizeplayerdata(stock_events != stock_events_before);
    user_data_recive = true;
    matches.settle_abandoned_match(pl);
    on_record();
}

// The record's counts are written when the stored ones are not this account's, or when nothing
// suggests that the device is ahead. With own stocks and `must_missile_update` at 1, the device's
// counts stay and are uploaded again. With both marks clear but an upload begun or confirmed
// during the download, neither happens, and the device's counts stand until a later record.
void data_controller::initilizeplayerdata(bool stocks_moved_meanwhile) {
    pl.copy_progress_to(store);
    const bool device_is_newer = pl.noendgame == 1 || store.GetInt("must_missile_update", 0) == 1;
    if (!holds_own_stocks() || !(device_is_newer || stocks_moved_meanwhile)) {
        for (const auto& [key, count] : pl.stocks)
            store.set_chksum(key, count, false);
        // Makes `holds_own_stocks` true for this account, without which `update_missile` does
        // nothing.
        store.set_chksum("stocks_owner", pl.username, false);
        store.set_chksum("must_missile_update", 0, false);
    } else if (device_is_newer) {
        // Without a refresh afterwards: a new record with `noendgame` still at 1 would lead back
        // here, and upload and refresh would follow each other without end.
        update_missile(false, "initilizepl");
    }
    if (store.GetInt("us_airport_nm_airplane_shelter1", 0) <= 4)
        store.set_chksum("us_airport_nm_airplane_shelter1", 5, false);
    store.flush();
}

void data_controller::link_account() {
    run(linkit());
}

routine data_controller::linkit() {
    http_reply reply;
    // Repeats until some answer arrives, building the announcement anew for each try. An answer
    // other than "load_data" ends it without a message or a refresh.
    for (;;) {
        show("در حال بروزرسانی اطلاعت کاربری...");
        reply = co_await host.send(announcement(web_operation::link_account));
        if (reply.ok())
            break;
        co_await wait_real(1s);
    }
    if (reply.body != "load_data")
        co_return;
    show("بروزرسانی اطلاعات کاربری تکمیل شد");
    store.set_chksum("quest", 0);
    co_await wait_real(1s);
    refresh();
}

// Counts from a tutorial before the first record, or from another account, must never replace this account's.
bool data_controller::holds_own_stocks() const {
    return !host.account_id().empty() && store.GetString("stocks_owner", "") == host.account_id();
}

http_fields data_controller::stock_fields() const {
    http_fields fields;
    for (const std::string& key : stock_keys)
        if (key != stock_kept_back)
            fields.emplace_back(key, std::to_string(store.GetInt(key, 0)));
    return fields;
}

// The mark is set before the upload starts, so an upload that is cut off leaves it behind and the
// next record leads to another try. A wish for a refresh is kept: a later call with `update` false
// does not cancel it.
void data_controller::update_missile(bool update, const std::string& reason) {
    if (!holds_own_stocks())
        return;
    store.set_chksum("must_missile_update", 1);
    ++stock_events;
    upload_reason = reason;
    refresh_after_upload = refresh_after_upload || update;
    // One at a time, or older counts could arrive last.
    if (!uploading.running())
        uploading.restart(uptmissile());
}

// Sends until the counts last sent equal those in the store. If 10 were sent and the player spends
// 2 during the wait, the store holds 8 and another round follows. Leaving early, on a failure or a
// change of account, keeps both the mark and the wish for a refresh.
routine data_controller::uptmissile() {
    for (http_fields sent; sent != stock_fields();) {
        // Tested in each round, as the account can change during a wait and its name must not go
        // out with another's counts.
        if (!holds_own_stocks())
            co_return;
        sent = stock_fields();
        http_fields fields{{"stuff", web_operation::upload_stocks},
                           {"sckey", host.address.keys.main},
                           {"usernameplayer", host.account_id()}};
        fields.insert(fields.end(), sent.begin(), sent.end());
        fields.emplace_back("reason", upload_reason);
        const http_reply reply = co_await host.send(host.form(web_script::main, fields));
        if (!reply.ok() || trim_blanks(reply.body) != "load_data")
            co_return;
    }
    // Counted a second time because the mark is about to be cleared: a record requested before
    // this confirmation may still carry the older counts, and the counter is then what gives it
    // away.
    ++stock_events;
    store.set_chksum("must_missile_update", 0);
    if (std::exchange(refresh_after_upload, false))
        refresh();
}

get_data_result data_controller::CreateFromJSON(std::string_view json) const {
    const auto record = json_value::parse(json);
    if (!record || !record->is_object())
        throw std::invalid_argument("not a player record");
    return get_data_result::from_json(*record, stock_keys);
}

} // namespace vx
