// Making and entering accounts. Whatever gives access to an account, or ties a contact to one, needs a fresh
// proof of that contact, and uses it up.
#include "server/config.h"
#include "server/storage/belongings.h"
#include "server/storage/credentials.h"
#include "server/storage/secrets.h"
#include "server/web/operations.h"
#include "server/web/outside.h"
#include "server/web/scripts.h"

#include <algorithm>
#include <sstream>

namespace vx::web {
namespace {

using enum contact_kind;

constexpr int sign_ups_per_address_and_hour = 30;
// The three look-up actions share this allowance, so 150 email checks leave 50 phone checks in the
// same hour.
constexpr int look_ups_per_address_and_hour = 200;
// For each requester: a stranger's tries at made-up devices would otherwise hold the owner's recovery back.
constexpr int device_proofs_per_account_requester_and_hour = 5;
// A request may carry several proofs parted by commas; those after the fourth are not tried.
constexpr std::size_t max_proofs = 4;

// This also answers a sign-up that names no contact and an identity token that was already used.
constexpr char not_proven[] = "احراز هویت انجام نشده یا مهلت آن گذشته است. دوباره کد بگیرید";
constexpr char too_many[] =
    "تعداد درخواست‌ها زیاد است. کمی بعد دوباره تلاش کنید";
constexpr char no_account[] = "حسابی با این مشخصات پیدا نشد";

reply refuse(const char* message) {
    return json(json_value::object({{"status", false}, {"msg", message}}));
}

// One object serves one request inside one transaction. It holds references only, so it must not
// outlive the call in signup_script. The public methods are the actions listed in the table below,
// and a contact is read, proven and spent through the private ones, so that every action treats it
// alike.
class account_call {
public:
    account_call(const site& at, const request& asked, transaction& t) : at(at), asked(asked), t(t) {}

    reply check_email() { return look_up({{"exists", holder(email).has_value()}}); }
    reply check_phone() { return look_up({{"exists", holder(phone).has_value()}}); }
    reply check_exists() {
        return look_up(
            {{"email_exists", holder(email).has_value()}, {"phone_exists", holder(phone).has_value()}});
    }

    // An account without a phone may be recovered from the device on which it was made.
    reply check_old_account() {
        const auto old = holder(email);
        // The allowance is used only when the address has an account, and it is counted before the
        // device is compared, so wrong devices use it up too.
        if (old &&
            !storage::use_allowance(t, "device proofs of " + old->username + " for " + requester_of(asked),
                                    device_proofs_per_account_requester_and_hour, 3600, at.now()))
            return refuse(too_many);
        // An unknown address, an account with a phone and a different device all get the same
        // answer.
        if (!old || !old->phone.empty() || !old->was_made_on(asked.field("system")))
            return json(
                json_value::object({{"status", true},
                                    {"exists", false},
                                    {"msg", "این حساب روی این دستگاه ساخته نشده یا شماره تلفن دارد"}}));
        // The proof is for the account's email, so the caller can go on to enter or add_phone as
        // if a code sent to that address had been confirmed.
        return json(json_value::object({{"status", true},
                                        {"exists", true},
                                        {"msg", "حساب شما پیدا شد"},
                                        {"proof", storage::issue_proof(t, old->email, at.now())}}));
    }

    reply sign_up() {
        // The trimmed name is the one that is judged and also the one that is stored.
        const std::string name(trim_blanks(asked.field("displayname")));
        if (const name_verdict verdict = judge_name(at, t, name, 0); verdict != name_verdict::fine)
            return refuse(verdict == name_verdict::reserved ? "این نام خاص است و متعلق به بازیکن دیگری است"
                          : verdict == name_verdict::bad_word ? "نام شامل کلمات غیرمجاز است"
                                                              : "نام وارد شده معتبر نیست");
        // Whoever was banned from the game does not come back as somebody new on the same device.
        if (storage::device_is_banned(t, asked.field("system")))
            return refuse(banned_device_reason);
        const bool guest = asked.field("type") == "guest";
        // A guest has no contact to prove. Contacts sent along with a guest sign-up are ignored
        // here and not attached below.
        if (const char* problem = guest ? nullptr : problem_with_new_contacts())
            return refuse(problem);
        // This comes after the other tests, so that a mistyped name or a missing proof does not
        // use up the address's sign-ups.
        if (!address_may(t, asked, "sign-ups", sign_ups_per_address_and_hour, at.now()))
            return refuse(too_many);

        account made = storage::create_account(t, name, asked.field("system"), at.now());
        storage::add_crate(t, made.uid, 0, at.now());
        if (!guest)
            attach_new_contacts(made);
        return admit(made, "ثبت نام انجام شد");
    }

    reply enter() {
        // The email decides when both fields are filled; the phone is then not looked at.
        const contact_kind kind = asked.field("email").empty() ? phone : email;
        // The proof is tested before the account is looked up, so only somebody who has proven the
        // contact learns that no account has it.
        if (!is_proven(kind))
            return refuse(not_proven);
        const auto entered = holder(kind);
        if (!entered)
            return refuse(no_account);
        // Spending the proof means that a second entry needs a new one.
        storage::spend_proofs(t, contact(kind));
        return admit(*entered, "وارد حساب شدید");
    }

    // The guest must send a login token, and its username in the field "system". The account is
    // kept and only gains contacts, so its uid and all that is stored under it stay.
    reply convert_guest() {
        auto guest = caller_named(t, asked, "system");
        if (!guest || !guest->is_guest())
            return refuse("حساب مهمان پیدا نشد");
        if (const char* problem = problem_with_new_contacts())
            return refuse(problem);
        attach_new_contacts(*guest);
        return admit(*guest, "حساب شما ساخته شد");
    }

    reply add_phone() { return add_contact(phone, email); }
    reply add_email() { return add_contact(email, phone); }

private:
    static const char* field_of(contact_kind kind) { return kind == email ? "email" : "phone"; }
    // Look-ups, proofs and saved accounts all use this canonical form. If one of them used the raw
    // field, the same contact spelled differently would not match.
    std::string contact(contact_kind kind) const {
        return canonical_contact(kind, asked.field(field_of(kind)));
    }
    std::optional<account> holder(contact_kind kind) {
        return storage::account_by_contact(t, kind, contact(kind));
    }

    // This only tests; whoever acts on the result must spend the proofs. Each proof is checked
    // against the contact it is meant for, so one for an email does not prove a phone. A sign-up
    // with both contacts sends two, and their order does not matter.
    bool is_proven(contact_kind kind) {
        std::istringstream proofs(asked.header(web_header::contact_proof));
        std::string proof;
        for (std::size_t tried = 0; tried < max_proofs && std::getline(proofs, proof, ','); ++tried)
            if (storage::proof_holds(t, proof, contact(kind), at.now()))
                return true;
        return false;
    }

    // The answer is given only if the address has allowance left. The check counts as a use, which
    // is why even look-ups need a write transaction.
    reply look_up(std::initializer_list<json_value::member> findings) {
        if (!address_may(t, asked, "look-ups", look_ups_per_address_and_hour, at.now()))
            return refuse(too_many);
        return json(json_value::object(findings).set("status", true));
    }

    // Null means that the contact may be attached. Proof comes first, so that only the contact's
    // holder is told that it is already registered.
    const char* problem_with_new_contact(contact_kind kind) {
        if (!is_proven(kind))
            return not_proven;
        if (holder(kind))
            return kind == email ? "این ایمیل قبلاً ثبت شده است" : "این تلفن قبلاً ثبت شده است";
        return nullptr;
    }

    // One contact is enough, but each one that is filled in must pass: a good email with an
    // unproven phone is refused as a whole. Callers run this before attach_new_contacts, which
    // checks nothing itself.
    const char* problem_with_new_contacts() {
        if (asked.field("email").empty() && asked.field("phone").empty())
            return not_proven;
        for (const contact_kind kind : {email, phone})
            if (const char* problem =
                    asked.field(field_of(kind)).empty() ? nullptr : problem_with_new_contact(kind))
                return problem;
        return nullptr;
    }

    // Setting the contact, spending its proofs and saving belong together in one transaction, so
    // no proof is left over for a contact that has been attached.
    void attach(account& owner, contact_kind kind) {
        owner.contact(kind) = contact(kind);
        storage::spend_proofs(t, contact(kind));
        storage::save_account(t, owner);
    }

    void attach_new_contacts(account& owner) {
        for (const contact_kind kind : {email, phone})
            if (!contact(kind).empty())
                attach(owner, kind);
    }

    // The other contact's field names the account: by its id with a login token, or by that contact with a
    // proof.
    reply add_contact(contact_kind added, contact_kind known) {
        auto owner = caller_named(t, asked, field_of(known));
        // Without a matching login token, the known contact must be proven instead, and its holder
        // becomes the owner.
        const bool by_proof = !owner;
        if (by_proof && !is_proven(known))
            return refuse(not_proven);
        if (by_proof)
            owner = holder(known);
        if (!owner || owner->is_guest())
            return refuse(no_account);
        if (!owner->contact(added).empty())
            return refuse(added == email ? "این حساب ایمیل دارد" : "این حساب شماره تلفن دارد");
        // The added contact needs its own proof in both cases; a login token does not replace it.
        if (const char* problem = problem_with_new_contact(added))
            return refuse(problem);

        // The known contact's proof is spent only now, after the last refusal, so that a player
        // who was turned away can use it again.
        if (by_proof)
            storage::spend_proofs(t, contact(known));
        attach(*owner, added);
        return admit(*owner,
                     added == email ? "ایمیل به حساب شما افزوده شد" : "شماره تلفن به حساب شما افزوده شد");
    }

    // Every successful way into an account ends here, with a new login token for its uid. Callers
    // must have checked the right to enter first.
    reply admit(const account& admitted, const char* message) {
        return json(
            json_value::object({{"status", true},
                                {"exists", true},
                                {"inserted_username", admitted.username},
                                {"displayname", admitted.displayname},
                                {"msg", message},
                                {"token", storage::issue_token(t, at.config.key, admitted.uid, at.now())}}));
    }

    const site& at;
    const request& asked;
    transaction& t;
};

// The text is compared exactly with the request's action, so the spellings here are part of the
// protocol.
constexpr std::pair<std::string_view, reply (account_call::*)()> actions[] = {
    {"check_email", &account_call::check_email},
    {"check_phone", &account_call::check_phone},
    {"check_exists", &account_call::check_exists},
    {"check_acount_before", &account_call::check_old_account},
    {"signup", &account_call::sign_up},
    {"get_username", &account_call::enter},
    {"guest_to_account", &account_call::convert_guest},
    {"add_phone_to_acount", &account_call::add_phone},
    {"add_email_to_acount", &account_call::add_email},
};

// Apart from the others, since no transaction may stay open while the provider is asked.
reply verify_provider(const site& at, const request& asked) {
    const auto address = email_of_identity_token(at.config, asked.field("token"));
    if (!address)
        return refuse("سرویس ورود این حساب را تایید نکرد");
    // Each identity token yields one proof: the allowance of 1 is kept under the token's hash for
    // a day, and a second try within it is refused. Using the hash keeps the token itself out of
    // the stored name.
    constexpr int longer_than_a_token_lives = 24 * 3600;
    return at.database.write([&](transaction& t) {
        if (!storage::use_allowance(t, "identity " + storage::hash_of(asked.field("token")), 1,
                                    longer_than_a_token_lives, at.now()))
            return refuse(not_proven);
        return json(json_value::object(
            {{"status", true}, {"email", *address}, {"proof", storage::issue_proof(t, *address, at.now())}}));
    });
}

} // namespace

reply signup_script(const site& at, const request& asked) {
    if (asked.field("action") == "verify_provider")
        return verify_provider(at, asked);
    if (auto refused = write_refused(at, asked))
        return *refused;
    // Each action runs in a single write transaction, so its checks and its changes see the same
    // state.
    for (const auto& action : actions)
        if (action.first == asked.field("action"))
            return at.database.write(
                [&](transaction& t) { return (account_call(at, asked, t).*action.second)(); });
    return refuse("درخواست نامعتبر است");
}

} // namespace vx::web
