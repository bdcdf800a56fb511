/*
 * Sends and checks one-time codes for phones and e-mail addresses with one shared path. The
 * contact kind picks a row of a table, which gives the script, the name of the contact's field and
 * the texts; `read` then turns the reply into an `otpResponse` by that row. A code that passes
 * also leaves its proof in the session.
 */
#include "online/account/one_time_codes.h"

namespace vx {
namespace {

// One row per operation and contact kind. The rows are filled by position, so a new member belongs
// at the end or every row must change.
struct code_script {
    const char* path;
    const char* contact_member;
    const char* before_error;
    const char* when_empty;
    const char* when_no_record;
    const char* when_unreadable; // none shows the reader's own message
    // Its debug lines; an operation without them logs nothing.
    const char *said_yes = nullptr, *said_no = nullptr;
    bool yes_with_msg = false, logs_failed_request = false;
};

constexpr char unreadable[] = "خطای پردازش جواب کد 2";

// By contact kind.
constexpr code_script senders[] = {{web_script::send_phone_code, "mobile", "عدم ارتباط با سرور ",
                                    "پاسخ نامعتبر", "ساختار پاسخ نامعتبر", unreadable},
                                   {web_script::send_email_code, "email", "", "پاسخ نامعتبر",
                                    "ساختار پاسخ نامعتبر", nullptr, "OTP Send:", "OTP Send error: ", true}};
constexpr code_script verifiers[] = {{web_script::verify_phone_code, "mobile", "", "جواب نا معتبر است",
                                      "ساختار جواب نا معتبر است", nullptr, "OTP verified",
                                      "API error: ", false, true},
                                     {web_script::verify_email_code, "email", "", "جواب نا معتبر است",
                                      "ساختار جواب نا معتبر است", unreadable}};

// Tests go from the outside in: request, empty body, JSON, object. Each early return leaves
// `answered` false, and only a readable object sets it, even when its status is a refusal.
otpResponse read(const code_script& script, const http_reply& reply, const back_end& host) {
    const auto log = [&](const std::string& line) {
        if (script.said_yes)
            host.log(line);
    };
    if (!reply.ok()) {
        if (script.logs_failed_request) {
            log("HTTP Error: " + reply.error);
            log("Server Response: " + reply.body);
        }
        // `http_error` separates an error status from a request that got no answer at all;
        // `get_code_online` shows a different text for it.
        return {.msg = script.before_error + reply.error, .http_error = reply.protocol_error()};
    }
    if (reply.body.empty()) {
        log("Empty response");
        return {false, script.when_empty};
    }
    std::string error;
    const auto record = json_value::parse(reply.body, &error);
    if (!record) {
        log("Invalid JSON: " + error);
        log("Raw Response: " + reply.body);
        return {false, script.when_unreadable ? script.when_unreadable : error};
    }
    if (!record->is_object()) {
        log("Invalid JSON structure");
        return {false, script.when_no_record};
    }
    const otpResponse result{(*record)["status"].flag(), (*record)["msg"].text(), true};
    // Must come before the lines below: they build their text before `log` can test anything, and
    // `said_no` is null in such a row.
    if (!script.said_yes)
        return result;
    if (!result.status)
        log(script.said_no + result.msg);
    else
        log(script.yes_with_msg ? script.said_yes + result.msg : script.said_yes);
    return result;
}

} // namespace

task<otpResponse> one_time_codes::send(contact_kind kind, std::string contact) {
    // The kind is the index, so the rows must keep the order of `contact_kind`: phone, then
    // e-mail.
    const code_script& script = senders[static_cast<int>(kind)];
    const auto request =
        host.account_request(script.path, json_value::object({{script.contact_member, contact}}));
    co_return read(script, co_await host.send(request), host);
}

task<otpResponse> one_time_codes::verify(contact_kind kind, std::string contact, std::string code) {
    const code_script& script = verifiers[static_cast<int>(kind)];
    const auto request = host.account_request(
        script.path, json_value::object({{script.contact_member, contact}, {"code", code}}));
    const http_reply reply = co_await host.send(request);
    otpResponse result = read(script, reply, host);
    if (result.status) {
        // Kept before the caller resumes, so its next account call can already find it. It is
        // filed under the contact exactly as it was passed in.
        session.keep_proof(kind, contact, json_of(reply)["proof"].text());
        result.msg = "کد تایید شد";
    }
    co_return result;
}

} // namespace vx
