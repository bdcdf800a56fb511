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
    // These answer the caller of the last `OnSignIn`, if it is still there. The silent one renews the
    // sign-in that this run made before, without the browser.
    void OnSignInSilently();
    // Asks for the provider's games permission too.
    void OnGamesSignIn();
    // Forgets the provider's session, so that only a new approval signs in again.
    void OnSignOut();
    // Also drops a sign-in that is under way; its caller hears nothing.
    void OnDisconnect();

private:
    struct outcome {
        bool success = false;
        std::string text;
    };
    enum class variant { plain, games, silent };

    routine sign_in(variant asked);
    // With success the text is the identity token.
    task<outcome> ask_provider(variant asked);
    task<outcome> renew();
    outcome take_tokens(const http_reply& reply);

    account_mngr& accounts;
    handle<const trackable> caller;
    result_call signInCallback;
    // Kept for this run only, and never written or shown.
    std::string refresh_token;
    routine_slot signing_in;
};

} // namespace vx
