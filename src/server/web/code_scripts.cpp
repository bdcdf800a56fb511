// One-time codes. A right answer earns a proof, which the account script asks for.
#include "server/config.h"
#include "server/storage/credentials.h"
#include "server/web/outside.h"
#include "server/web/scripts.h"

#include <algorithm>

namespace vx::web {
namespace {

// Each requester has its own five codes an hour for a contact, so that a stranger who asks for a player's
// codes cannot use up the player's own. With five tries at each, one address guesses 25 of a hundred million
// codes an hour, and all the strangers of the limits below 250.
constexpr int codes_per_contact_and_requester_and_hour = 5;
// From all requesters that have not proved the contact before: what strangers may send to one inbox. A
// requester that has proved it is its owner, and is not kept out by what strangers have used. Nor is an
// owner on a new address: a network that has had no code for the contact in the hour gets one beyond these,
// while fewer than `code_networks_per_contact` networks have.
constexpr int codes_per_contact_and_hour = 30;
constexpr int codes_per_address_and_hour = 30;

reply outcome(bool status, const char* message) {
    return json(json_value::object({{"status", status}, {"msg", message}}));
}

std::string contact_in(const request& asked, contact_kind kind) {
    return canonical_contact(kind, asked.field(kind == contact_kind::phone ? "mobile" : "email"));
}

// The inbox that a contact's codes reach, which the limits count: most mail providers deliver
// "name+anything@host" to "name@host", and Gmail also "n.a.m.e@host" to "name@host", so a stranger's
// sub-addresses and spellings would each have limits of their own.
std::string inbox_of(const std::string& contact) {
    const auto at = contact.rfind('@'), plus = contact.find('+');
    if (at == contact.npos)
        return contact;
    std::string name = contact.substr(0, std::min(plus, at)), host = contact.substr(at + 1);
    if (host == "gmail.com" || host == "googlemail.com") {
        std::erase(name, '.');
        host = "gmail.com";
    }
    return name + '@' + host;
}

reply send_code(const site& at, const request& asked, contact_kind kind) {
    const std::string contact = contact_in(asked, kind);
    if (contact.empty())
        return outcome(false, kind == contact_kind::phone ? "شماره معتبر نیست" : "ایمیل معتبر نیست");

    const std::string requester = requester_of(asked), inbox = inbox_of(contact);
    const auto may_send = [&](transaction& t) {
        if (!address_may(t, asked, "codes", codes_per_address_and_hour, at.now()) ||
            !storage::use_allowance(t, "codes to " + inbox + " for " + requester,
                                    codes_per_contact_and_requester_and_hour, 3600, at.now()))
            return false;
        if (storage::requester_is_known(t, contact, requester, at.now()))
            return true;
        // Marked whenever it gets one, so that strangers in one network take its first code from the thirty.
        const std::string network = "codes to " + inbox + " in " + requester_network_of(asked);
        const bool first_of_network = storage::allowance_left(t, network, 1, at.now());
        const bool allowed =
            storage::use_allowance(t, "codes to " + inbox, codes_per_contact_and_hour, 3600, at.now()) ||
            (first_of_network && storage::use_allowance(t, "networks with codes to " + inbox,
                                                        at.config.code_networks_per_contact, 3600, at.now()));
        if (allowed)
            storage::use_allowance(t, network, 1, 3600, at.now());
        return allowed;
    };
    const std::string code = at.database.write([&](transaction& t) {
        return may_send(t) ? storage::issue_code(t, at.config.key, contact, requester, at.now()) : "";
    });
    if (code.empty())
        return outcome(
            false,
            "تعداد درخواست‌های کد زیاد است. یک ساعت دیگر تلاش کنید");

    const delivery result = deliver_code(at.config, kind, contact, code);
    if (result == delivery::failed)
        return outcome(false, "فعلا امکان ارسال کد وجود ندارد. کمی بعد دوباره تلاش کنید");
    return outcome(
        true,
        result == delivery::sent
            ? "کد ارسال شد"
            : "این سرور کد را نمی‌فرستد؛ کد در پوشه‌ی outbox سرور گذاشته شد");
}

reply verify_code(const site& at, const request& asked, contact_kind kind) {
    const std::string contact = contact_in(asked, kind);
    return at.database.write([&](transaction& t) {
        const auto verdict = storage::try_code(
            t, at.config.key, contact, NormalizeDigits(asked.field("code")), requester_of(asked), at.now());
        if (verdict == storage::code_verdict::none)
            return outcome(false,
                           "این کد دیگر معتبر نیست. کد تازه‌ای بگیرید");
        if (verdict == storage::code_verdict::wrong)
            return outcome(false, "کد وارد شده صحیح نیست");
        return json(json_value::object({{"status", true},
                                        {"msg", "کد تایید شد"},
                                        {"proof", storage::issue_proof(t, contact, at.now())}}));
    });
}

} // namespace

reply send_phone_code_script(const site& at, const request& asked) {
    return send_code(at, asked, contact_kind::phone);
}

reply verify_phone_code_script(const site& at, const request& asked) {
    return verify_code(at, asked, contact_kind::phone);
}

reply send_email_code_script(const site& at, const request& asked) {
    return send_code(at, asked, contact_kind::email);
}

reply verify_email_code_script(const site& at, const request& asked) {
    return verify_code(at, asked, contact_kind::email);
}

} // namespace vx::web
