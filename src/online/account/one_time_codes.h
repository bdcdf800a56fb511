// Has the back end send a code by SMS or e-mail, and judge the one that the player typed. A right code leaves
// a proof of that very contact in the session, which `account_mngr` then uses.
#pragma once

#include "online/account/account_session.h"

namespace vx {

struct otpResponse {
    bool status = false;
    std::string msg;         // to show, whatever the status
    bool answered = false;   // by the back end, and readably
    bool http_error = false; // the back end answered with an error status
};

class one_time_codes {
public:
    one_time_codes(back_end& host, account_session& session) : host(host), session(session) {}

    // By SMS.
    task<otpResponse> SendOtpAsync(std::string mobile) {
        return send(contact_kind::phone, std::move(mobile));
    }
    task<otpResponse> VerifyOtpAsync(std::string mobile, std::string code) {
        return verify(contact_kind::phone, std::move(mobile), std::move(code));
    }
    // By e-mail.
    task<otpResponse> SendOTPRequest(std::string email) {
        return send(contact_kind::email, std::move(email));
    }
    task<otpResponse> VerifyOTPRequest(std::string email, std::string code) {
        return verify(contact_kind::email, std::move(email), std::move(code));
    }

    // The same, for a contact of either kind.
    task<otpResponse> send(contact_kind kind, std::string contact);
    task<otpResponse> verify(contact_kind kind, std::string contact, std::string code);

private:
    back_end& host;
    account_session& session;
};

} // namespace vx
