// Proves an e-mail address through the server's sign-in provider. The player approves in a browser while the
// game waits (the device flow of OAuth 2); the back end then checks the provider's token itself.
#pragma once

#include "online/back_end.h"

namespace vx {

class account_mngr;

class provider_singin : public web_client {
public:
    // With success the text is the proven address, and otherwise what went wrong.
    using result_call = std::function<void(bool success, const std::string& text)>;

    provider_singin(back_end& host, account_mngr& accounts) : web_client(host), accounts(accounts) {}

    // Replaces a sign-in that is still open, whose caller then hears nothing. Nor does an owner that has
    // gone.
    void OnSignIn(const trackable& owner, result_call done);

private:
    struct outcome {
        bool success = false;
        std::string text;
    };

    routine sign_in(handle<const trackable> owner, result_call done);
    // With success the text is the identity token.
    task<outcome> ask_provider();

    account_mngr& accounts;
    routine_slot signing_in;
};

} // namespace vx
