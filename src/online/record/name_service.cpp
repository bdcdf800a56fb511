/*
 * Changes the player's display name, either directly or after reserving a special name, and
 * reports the outcome as a message. A special name passes through a check and a reservation, then
 * through the same rename as an ordinary one. `try_change_name` marks a rename in progress, while
 * the slot `try_special_change_name` covers the check and reservation. A successful rename is
 * stored at once and then followed by a new download of the record.
 */
#include "online/record/name_service.h"

#include "core/safe_calculator.h"
#include "online/record/data_controller.h"
#include "protocol/contacts.h"

namespace vx {
namespace {

constexpr char still_waiting[] = "هنوز پاسخ درخواست قبلی کامل نشده";

} // namespace

void name_service::change_name(const std::string& name) {
    if (try_change_name)
        on_panel_message(still_waiting);
    else
        run(ChangeNameNew(name));
}

// The name is taken by value, as the coroutine can outlive the caller's string.
routine name_service::ChangeNameNew(std::string name) {
    try_change_name = true;
    const auto request = host.own_operation(web_operation::rename, {{"displayname", name}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        show(" خطا در ارتباط با سرور: " + reply.error);
        try_change_name = false;
        co_return;
    }
    HandleChangeNameResponse(trim_blanks(reply.body), name);
    // Lowered before the event, so a listener may ask for another rename at once. The event
    // follows any answer, a refusal included, but not a failed request.
    try_change_name = false;
    on_rename_answered();
}

void name_service::HandleChangeNameResponse(std::string_view word, const std::string& name) {
    if (word == "updated") {
        show(" نام با موفقیت تغییر کرد → " + name);
        // Stored before the refresh, because the player check that the refresh starts announces
        // the name found in the store.
        store.set_chksum("name", name);
        data_mngr.refresh();
    } else if (word == "reserved_name_denied") {
        show("این نام خاص است و متعلق به بازیکن دیگری میباشد.");
    } else if (word == "bad_word") {
        show("نام شامل کلمات غیرمجاز است.");
    } else if (word == "invalid_name") {
        show("نام وارد شده معتبر نیست.");
    } else {
        show(" پاسخ ناشناخته از سرور: " + std::string(word));
    }
}

void name_service::changename(const std::string& name) {
    run(older_rename(name));
}

// Raises the same flag as the newer rename, so `change_name` turns requests away while this one
// waits. Here `on_rename_answered` follows only a rename that was carried out, and the outcome
// goes to the panel.
routine name_service::older_rename(std::string name) {
    try_change_name = true;
    const auto request = host.own_operation(web_operation::older_rename, {{"displayname", name}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        on_panel_message("خطا در دسترسی به اینترنت یا سرور.");
    } else if (reply.body == "updated") {
        store.set_chksum("name", name);
        data_mngr.refresh();
        on_rename_answered();
        on_panel_message("درخواست تغییر نام کامل شد");
    } else if (reply.body == "cantupdate") {
        on_panel_message("خطا! لطفاً بعداً تلاش کنید.");
    } else {
        on_panel_message("پاسخ ناشناخته از سرور: " + reply.body);
    }
    try_change_name = false;
}

// One slot covers the check and the reservation awaited inside it, so a second request is turned
// away until both are done.
void name_service::chk_special_name_func(const std::string& name) {
    if (try_special_change_name.running())
        show(still_waiting);
    else
        try_special_change_name.restart(chk_special_name(name));
}

// A free name can still be taken between the check and the reservation, so the second step judges
// its own answer.
routine name_service::chk_special_name(std::string name) {
    const bool free = co_await special_name_step(web_operation::check_special_name, name, "not_reserved");
    if (free)
        co_await BuySpecialName(name);
}

// Reserves without the check, in the same slot, so `chk_special_name_func` sees it as running.
void name_service::BuySpecialNameFunc(const std::string& name) {
    try_special_change_name.restart(BuySpecialName(name));
}

routine name_service::BuySpecialName(std::string name) {
    const bool reserved =
        co_await special_name_step(web_operation::reserve_special_name, name, "reserved_success");
    if (!reserved)
        co_return;
    show(" نام '" + name + "' با موفقیت رزرو شد.");
    // The reservation alone does not rename the player. If another rename is still waiting,
    // `change_name` turns this one away and the name stays reserved.
    change_name(name);
}

// Sends either step, and yields true only for the exact word in `expected`. Any other outcome has
// been shown to the player by the time it yields false, so the callers just stop.
task<bool> name_service::special_name_step(const char* stuff, std::string name, const char* expected) {
    const auto request = host.own_operation(stuff, {{"displayname", name}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok())
        show("خطا در اتصال به سرور: " + reply.error);
    else if (reply.body == expected)
        co_return true;
    else if (reply.body == "already_taken")
        show(" این نام قبلاً توسط شخص دیگری رزرو شده است.");
    else if (reply.body == "bad_word")
        show(" نام دارای کلمه نامناسب است.");
    else
        show(" خطایی رخ داده: " + reply.body);
    co_return false;
}

} // namespace vx
