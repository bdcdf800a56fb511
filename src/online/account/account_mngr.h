// The client of the account script. A screen awaits an operation and shows its `msg`.
//
// Whatever names a phone or an e-mail address succeeds only after that contact was verified through
// `one_time_codes` or `provider_singin`; the proof is attached here. An operation that opens an account also
// writes it to the store ("email", "name", "quest", "singup" and the login token), so screens need not.
#pragma once

#include "online/account/account_session.h"

namespace vx {

struct EmailPhoneRes {
    bool status = false; // false: `msg` is an error, and `exists` means nothing
    bool exists = false;
    std::string msg;
};

struct BothCheckRes {
    bool status = false;
    bool email_exists = true;
    bool phone_exists = true;
    std::string msg;
};

struct SignupRes {
    bool status = false;
    std::string inserted_username;
    std::string displayname;
    std::string msg;
};

class account_mngr {
public:
    account_mngr(back_end& host, account_session& session) : host(host), session(session) {}

    task<EmailPhoneRes> CheckEmail(std::string email);
    task<EmailPhoneRes> CheckPhone(std::string phone);
    task<BothCheckRes> CheckExists(std::string email, std::string phone);
    // Proves the address of an account without a phone, by this being the device that it was made on.
    task<EmailPhoneRes> Check_Acount_Before(std::string email);

    // The contact that is not being added names the account; so does the signed-in account's id in its place.
    task<EmailPhoneRes> Add_Phone_To_Account(std::string email, std::string phone);
    task<EmailPhoneRes> Add_Email_To_Account(std::string email, std::string phone);

    // A contact that was not proven is passed empty. `system` is the device's identifier.
    task<SignupRes> Signup(std::string type, std::string email, std::string phone, std::string system,
                           std::string displayname, int nm_country);
    task<SignupRes> Signup_Guest(std::string type, std::string email, std::string phone, std::string system,
                                 std::string displayname, int nm_country);
    task<SignupRes> GuestToAccount(std::string phone, std::string email);
    task<SignupRes> Get_Username(std::string email, std::string phone);

    // Has the back end check a provider's identity token. On success `msg` is the proven address.
    task<EmailPhoneRes> verify_provider(std::string identity_token);

private:
    // Always an object; a failure gives one with `status` false and the text to show as `msg`.
    task<json_value> SendRequest(json_value body, int no_record_code = 2);
    task<EmailPhoneRes> ask(json_value body, int no_record_code = 1);
    // Unless `keeps_name`, the reply's display name becomes the player's.
    task<SignupRes> open_account(json_value body, sign_in_kind kind, bool keeps_name = false);
    // The account that a reply opens, signed in here.
    SignupRes take_account(const json_value& record, sign_in_kind kind, bool keeps_name);
    // Whether a phone or an address has an account already.
    task<EmailPhoneRes> check_contact(json_value body, int no_record_code = 1);
    task<EmailPhoneRes> add_contact(json_value body);
    json_value signup_body(std::string type, std::string email, std::string phone, std::string system,
                           std::string displayname, int nm_country) const;

    back_end& host;
    account_session& session;
};

} // namespace vx
