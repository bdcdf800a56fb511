// The short ways in: a name and a mailed code, which enter the address's account or make one; or a name
// alone, which makes a guest. Nothing is written to the store before the back end has agreed.
#pragma once

#include "online/back_end.h"

namespace vx {

class account_mngr;
class one_time_codes;

class get_code_online : public web_client {
public:
    get_code_online(back_end& host, account_mngr& accounts, one_time_codes& codes)
        : web_client(host), accounts(accounts), codes(codes) {}

    void getdcode(const std::string& name, const std::string& email);
    void chk_code(const std::string& code);
    void login_quest(const std::string& name);

    // The send button is disabled while this is false.
    bool can_send_code() const { return !sending.running(); }

    // Time to show the code input.
    event<> on_code_sent;
    // Time to hide the panels, and show the start button.
    event<> on_signed_in;

private:
    routine get_code(std::string typed_name, std::string typed_email);
    routine verify(std::string code);
    routine sign_in_as_guest(std::string guest_name);

    account_mngr& accounts;
    one_time_codes& codes;
    // Those for which the last code was sent.
    std::string name, email;
    bool proven = false;
    int nm_try_chk_code = 0;
    routine_slot sending, checking, joining;
};

} // namespace vx
