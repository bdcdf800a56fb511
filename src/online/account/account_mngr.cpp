/*
 * Sends the account operations as JSON bodies to one script and turns the replies into small
 * result structs. Each goes through SendRequest, which adds the contact proofs and reports network
 * trouble in the same form as a refusal, so callers have just `status` and `msg` to look at.
 * Replies that open or extend an account go on to take_account, which signs the session in. Checks
 * mostly pass through ask, which may keep a proof that later requests then carry.
 */
#include "online/account/account_mngr.h"

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"

namespace vx {
namespace {

json_value failure(std::string message) {
    return json_value::object({{"status", false}, {"msg", std::move(message)}});
}

std::string unreadable(int code) {
    return "خطای پردازش جواب کد " + std::to_string(code);
}

json_value action(const char* name, std::string email, std::string phone) {
    return json_value::object({{"action", name}, {"email", std::move(email)}, {"phone", std::move(phone)}});
}

} // namespace

// The body is taken by value because the coroutine outlives the call that started it. The
// coroutines here also use the object's members after waiting, so the account_mngr has to outlive
// its tasks.
task<json_value> account_mngr::SendRequest(json_value body, int no_record_code) {
    http_request request = host.account_request(web_script::signup, body);
    request.time_out = 20s;
    // The e-mail proof stands before the comma and the phone proof after it, so a phone proof
    // alone gives ",proof". A lone comma means that there is neither, and the header is left out.
    const std::string proofs = session.proof_of(contact_kind::email, body["email"].text()) + ',' +
                               session.proof_of(contact_kind::phone, body["phone"].text());
    if (proofs != ",")
        request.headers.emplace_back(web_header::contact_proof, proofs);

    const http_reply reply = co_await host.send(request);
    if (reply.connection_error)
        co_return failure("خطای دسترسی به شبکه");
    if (reply.status != 200)
        co_return failure("خطای دسترسی!");
    if (reply.body.empty())
        co_return failure("پاسخ معتبری یافت نشد");
    auto record = json_value::parse(reply.body);
    // A reply of plain JSON null gets the caller's code, so the number in the message tells it
    // from a broken reply: for CheckEmail null gives 1, while an array or text that does not parse
    // gives 2.
    if (!record || !record->is_object())
        co_return failure(unreadable(record && record->is_null() ? no_record_code : 2));
    co_return *record;
}

task<EmailPhoneRes> account_mngr::check_contact(json_value body, int no_record_code) {
    EmailPhoneRes known = co_await ask(std::move(body), no_record_code);
    // A refusal is told by its reason; one without a reason counts as an answer that the contact is taken.
    if (!known.status && known.msg.empty())
        known = {.status = true, .exists = true};
    co_return known;
}

task<EmailPhoneRes> account_mngr::ask(json_value body, int no_record_code) {
    // The body is copied rather than moved, because its address is needed again to file the proof.
    const json_value record = co_await SendRequest(body, no_record_code);
    if (record["proof"].is_text())
        session.keep_proof(contact_kind::email, body["email"].text(), record["proof"].text());
    const bool status = record["status"].flag();
    // Without a good status, `exists` is false whatever the reply says.
    co_return EmailPhoneRes{status, status && record["exists"].flag(), record["msg"].text()};
}

task<SignupRes> account_mngr::open_account(json_value body, sign_in_kind kind, bool keeps_name) {
    SignupRes result = take_account(co_await SendRequest(body), kind, keeps_name);
    // A refusal without a reason gets a general text, so that the screen has something to show.
    if (!result.status && result.msg.empty())
        result.msg = "پاسخ درخواست نا معتبر است";
    co_return result;
}

SignupRes account_mngr::take_account(const json_value& record, sign_in_kind kind, bool keeps_name) {
    SignupRes result{record["status"].flag(), record["inserted_username"].text(),
                     record["displayname"].text(), record["msg"].text()};
    // A success without an account id or token is turned into a failure before anything is stored;
    // otherwise sign_in would overwrite the present login with an empty one.
    if (result.status && (result.inserted_username.empty() || record["token"].text().empty()))
        result = {.msg = unreadable(2)};
    // sign_in writes the name in any case, so keeping it means passing the stored one back in. The
    // result still holds the reply's display name.
    if (result.status)
        session.sign_in(kind, result.inserted_username,
                        keeps_name ? host.store.GetString("name", "") : result.displayname,
                        record["token"].text());
    return result;
}

// The reply has to be a whole account record with id and token, and the session is signed in with
// it anew. The kind existing_account leaves the player's progress alone.
task<EmailPhoneRes> account_mngr::add_contact(json_value body) {
    const json_value record = co_await SendRequest(body, 1);
    const SignupRes result = take_account(record, sign_in_kind::existing_account, true);
    co_return EmailPhoneRes{result.status, result.status && record["exists"].flag(), result.msg};
}

json_value account_mngr::signup_body(std::string type, std::string email, std::string phone,
                                     std::string system, std::string displayname, int nm_country) const {
    return json_value::object({{"action", "signup"},
                               {"type", std::move(type)},
                               {"email", std::move(email)},
                               {"phone", std::move(phone)},
                               {"system", std::move(system)},
                               {"displayname", std::move(displayname)},
                               {"nm_country", nm_country},
                               {"phone_model", host.device.model}});
}

// The public operations below up to Get_Username are plain functions that return a coroutine's
// task. Their own parameters are gone when they return, so the body must hold all that the request
// needs.
task<EmailPhoneRes> account_mngr::CheckEmail(std::string email) {
    return check_contact(json_value::object({{"action", "check_email"}, {"email", email}}));
}

task<EmailPhoneRes> account_mngr::CheckPhone(std::string phone) {
    return check_contact(json_value::object({{"action", "check_phone"}, {"phone", phone}}), 2);
}

task<BothCheckRes> account_mngr::CheckExists(std::string email, std::string phone) {
    const json_value record = co_await SendRequest(action("check_exists", email, phone));
    const bool status = record["status"].flag();
    // When the check fails, both contacts are reported as existing, so a caller that looks at
    // these flags alone does not take a contact for free.
    co_return BothCheckRes{status, !status || record["email_exists"].flag(),
                           !status || record["phone_exists"].flag(), record["msg"].text()};
}

task<EmailPhoneRes> account_mngr::Check_Acount_Before(std::string email) {
    // This goes straight to ask, not through check_contact, so a refusal without a reason stays a
    // refusal. A proof in the reply is kept for the address.
    return ask(json_value::object(
        {{"action", "check_acount_before"}, {"email", email}, {"system", host.device.device_id}}));
}

task<EmailPhoneRes> account_mngr::Add_Phone_To_Account(std::string email, std::string phone) {
    return add_contact(action("add_phone_to_acount", email, phone));
}

task<EmailPhoneRes> account_mngr::Add_Email_To_Account(std::string email, std::string phone) {
    return add_contact(action("add_email_to_acount", email, phone));
}

task<SignupRes> account_mngr::Signup(std::string type, std::string email, std::string phone,
                                     std::string system, std::string displayname, int nm_country) {
    return open_account(signup_body(type, email, phone, system, displayname, nm_country),
                        sign_in_kind::new_account);
}

// The body is built just as for Signup, with the same action, so the request differs only by the
// arguments. The kind makes sign_in mark the player as a guest.
task<SignupRes> account_mngr::Signup_Guest(std::string type, std::string email, std::string phone,
                                           std::string system, std::string displayname, int nm_country) {
    return open_account(signup_body(type, email, phone, system, displayname, nm_country),
                        sign_in_kind::new_guest);
}

task<SignupRes> account_mngr::GuestToAccount(std::string phone, std::string email) {
    // The parameters come as phone, then e-mail, but `action` takes the e-mail first. Here
    // "system" carries the account's id and not the device's. The guest's name and progress are
    // kept.
    return open_account(action("guest_to_account", email, phone).set("system", host.account_id()),
                        sign_in_kind::existing_account, true);
}

task<SignupRes> account_mngr::Get_Username(std::string email, std::string phone) {
    // Borrows the sign-up body and then replaces the action and blanks the phone model, so the
    // fields stay the same for both requests.
    return open_account(
        signup_body("", email, phone, "", "", 0).set("action", "get_username").set("phone_model", ""),
        sign_in_kind::existing_account);
}

task<EmailPhoneRes> account_mngr::verify_provider(std::string identity_token) {
    const json_value body = json_value::object({{"action", "verify_provider"}, {"token", identity_token}});
    const json_value record = co_await SendRequest(body);
    if (!record["status"].flag())
        co_return EmailPhoneRes{.msg = record["msg"].text()};
    // The caller has only the token, so the address comes from the reply; filing the proof under
    // it lets a later request that names this address carry it.
    session.keep_proof(contact_kind::email, record["email"].text(), record["proof"].text());
    co_return EmailPhoneRes{.status = true, .msg = record["email"].text()};
}

} // namespace vx
