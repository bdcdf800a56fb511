/*
 * Handles the update check, the cloud restore and the report of other players. The first two have
 * a slot each, so the menu can start them and leave them running, while the report is a task whose
 * caller waits for the text to show. The update check can also be awaited directly, and both ways
 * share the flag that tells whether an answer has come.
 */
#include "online/support_service.h"

#include <charconv>
#include <sstream>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/log.h"
#include "protocol/contacts.h"

namespace vx {
namespace {

// Empty unless the whole text is keys and ints in turn, joined by "*".
std::vector<std::pair<std::string, int>> saved_values(const std::string& text) {
    std::vector<std::pair<std::string, int>> values;
    std::istringstream pieces(text);
    for (std::string key, number; std::getline(pieces, key, '*');) {
        // "a*1*b*2" gives two pairs, while "a*1*b" gives none, because the last key has no number.
        // A closing "*" is accepted, since no further key is read after it.
        const auto value = std::getline(pieces, number, '*') ? parse_integer(number) : std::nullopt;
        if (!value || key.empty())
            return {};
        values.emplace_back(key, *value);
    }
    return values;
}

// The spelling is part of the text that is sent, so changing it changes the request.
std::string toggle(const char* name, bool on) {
    return std::string("toogle ") + name + (on ? ":True" : ":False");
}

} // namespace

std::optional<float> TryParseVersion(std::string_view text) {
    text = trim_blanks(text);
    // from_chars takes no leading plus sign, so it is removed here.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The number must reach the end of the text: "1.5" is a version, but "1.5.2" stops at the
    // second dot and gives nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(version) : std::nullopt;
}

task<bool> support_service::uptavaible() {
    http_request request = host.operation(web_operation::newest_version);
    request.time_out = 3s;
    host.log("update check: " + host.get(web_script::main, {{"stuff", web_operation::newest_version}}).url);
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        // Shown to nobody; a warning of the developer's build, which is how the game always runs here.
        log_warning(host.world, "Update check failed: " + reply.error);
        co_return false;
    }
    // Set before the versions are compared: an answer that is no version still counts as one, and
    // merely raises no event.
    update_checked = true;
    const auto own = TryParseVersion(host.device.app_version), newest = TryParseVersion(reply.body);
    if (own && newest && *own < *newest)
        on_update_available();
    co_return true;
}

void support_service::chkupdateavaible() {
    // A check that is still running is replaced by the new one.
    if (!update_checked)
        update_check.restart(check_update());
}

routine support_service::check_update() {
    co_await uptavaible();
}

void support_service::getdata() {
    if (!restoring())
        restore.restart(get_data());
}

routine support_service::get_data() {
    show("در حال اتصال به سرور");
    const auto request =
        host.operation(web_operation::cloud_restore,
                       {{"system", host.device.device_id}, {"usernameplayer", host.account_id()}});
    const http_reply reply = co_await host.send(request);
    const auto values = saved_values(reply.body);
    // Tested before the values, because "no save" holds no pair and would otherwise be reported as
    // invalid.
    if (reply.ok() && reply.body == "no save") {
        show("اطلاعاتی برای شما وجود ندارد");
    } else if (!reply.ok()) {
        show("خطا در برقرای اتصال به سرور");
        // The slot counts as running during this pause, which keeps the restore button disabled
        // for another second.
        co_await wait_real(1s);
    } else if (values.empty()) {
        // Nothing of a reply that cannot be read whole is taken.
        show("اطلاعات دریافتی نامعتبر است");
        co_await wait_real(1s);
    } else {
        show("اطلاعات دریافت شد");
        // Every pair has been read by now, so a damaged reply cannot leave the store half written.
        // If a key comes twice, the later value stays.
        for (const auto& [key, value] : values)
            store.set_chksum(key, value);
        on_restored();
    }
}

task<std::string> support_service::act_report(player_report report) {
    std::string players;
    // The mark stands before each id, the first included: a and b become "**a**b", and an empty
    // list gives an empty text.
    for (const std::string& player : report.players)
        players += "**" + player;
    const std::string toggles = toggle("fosh", report.fosh) + ' ' + toggle("underage", report.underage) +
                                ' ' + toggle("cheat", report.cheat) + ' ' + toggle("other", report.other);
    const auto request = host.get(web_script::report, {{"stuff", "vantorix"},
                                                       {"sckey", host.address.keys.main},
                                                       {"system", host.device.device_id},
                                                       {"usernameplayer", host.account_id()},
                                                       {"roomid", report.roomid},
                                                       {"reporter", host.account_id()},
                                                       {"players", players},
                                                       {"toggles", toggles},
                                                       {"report_details", report.detailes}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok())
        co_return "خطا در ارسال: " + reply.error;
    if (reply.body == "updated")
        co_return "گزارش ثبت شد";
    // A body that is neither of the two known answers is reported as an unclear result, not as a
    // failure.
    co_return reply.body == "cantupdate" ? "خطا، با پشتیبانی تماس بگیرید" : "نتیجه نامشخص";
}

} // namespace vx
