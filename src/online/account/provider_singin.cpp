/*
 * Signs in through an outside provider and has the back end confirm the result. A sign-in either
 * renews an earlier one with the refresh token or sends the player to a browser and polls until
 * the provider decides. Both roads yield an identity token, which `accounts.verify_provider`
 * exchanges for the final answer to the caller. One slot holds the running sign-in, so a new one
 * replaces it.
 */
#include "online/account/provider_singin.h"

#include <algorithm>

#include "engine/device/link_opener.h"
#include "engine/world.h"
#include "online/account/account_mngr.h"

namespace vx {
namespace {

// The provider's refusals come with an error status, and are JSON too.
json_value body_of(const http_reply& reply) {
    // Unlike `json_of`, this reads the body whatever the status, since the refusals are needed. An
    // unreadable body becomes null.
    return json_value::parse(reply.body).value_or(json_value());
}

std::string trouble(const std::string& detail) {
    return "مشکل در اتصال به سرویس ورود:" + detail;
}

// Goes from the most telling cause to the least: a cancel by the player, then no error code in the
// body, where only the transport's error is left, and last the provider's own code and
// description.
std::string failure_text(const http_reply& reply) {
    const json_value body = body_of(reply);
    if (body["error"].text() == "access_denied")
        return "اتصال به حساب سرویس ورود لغو شد...";
    if (!body["error"].is_text())
        return trouble(reply.error);
    return body["error"].text() + ' ' + body["error_description"].text() + "خطا در اتصال به سرویس ورود:";
}

} // namespace

void provider_singin::OnSignIn(const trackable& owner, result_call done) {
    // Both are set before the restart, because the new routine reads them when it finishes.
    caller = owner;
    signInCallback = std::move(done);
    signing_in.restart(sign_in(variant::plain));
}

void provider_singin::OnSignInSilently() {
    // Leaves `caller` and the callback as they are, which is why the answer goes to whoever called
    // `OnSignIn` last.
    signing_in.restart(sign_in(variant::silent));
}

void provider_singin::OnGamesSignIn() {
    signing_in.restart(sign_in(variant::games));
}

void provider_singin::OnSignOut() {
    refresh_token.clear();
}

void provider_singin::OnDisconnect() {
    OnSignOut();
    signing_in.stop();
}

routine provider_singin::sign_in(variant asked) {
    outcome result;
    if (asked == variant::silent)
        result = co_await renew();
    else
        result = co_await ask_provider(asked);
    if (result.success) {
        const EmailPhoneRes checked = co_await accounts.verify_provider(result.text);
        // Until here the text was the identity token. It is replaced by the back end's message, so
        // the callback is not handed the token.
        result = {checked.status, checked.msg};
    }
    // The address is proven by the back end from the identity token, so every variant asks for one.
    if (caller && signInCallback)
        signInCallback(result.success, result.text);
}

provider_singin::outcome provider_singin::take_tokens(const http_reply& reply) {
    const json_value answer = body_of(reply);
    if (!answer["id_token"].is_text())
        return {false, failure_text(reply)};
    // An answer may come without a new refresh token; the one already held then stays in use.
    if (answer["refresh_token"].is_text())
        refresh_token = answer["refresh_token"].text();
    return {true, answer["id_token"].text()};
}

task<provider_singin::outcome> provider_singin::renew() {
    const sign_in_provider_address& provider = host.address.provider;
    if (refresh_token.empty())
        co_return outcome{false, trouble(" no earlier sign-in to renew")};
    const auto ask = http_request::form(provider.token_url, {{"grant_type", "refresh_token"},
                                                             {"refresh_token", refresh_token},
                                                             {"client_id", provider.client_id}});
    // Goes straight to the HTTP client, as in `ask_provider`, because `host.send` would add the
    // login token.
    const http_reply reply = co_await host.world.service<http_client>().fetch(ask);
    const outcome renewed = take_tokens(reply);
    // A refusal ends the session; a lost connection does not.
    if (!renewed.success && body_of(reply)["error"].is_text())
        refresh_token.clear();
    co_return renewed;
}

// The device flow: ask for a code pair, show the player the page and user code, then poll with the
// device code. Every early exit returns a text fit to show.
task<provider_singin::outcome> provider_singin::ask_provider(variant asked) {
    const sign_in_provider_address& provider = host.address.provider;
    if (!host.chkping())
        co_return outcome{false, online_text::check_internet};
    if (provider.client_id.empty())
        co_return outcome{false, trouble(" این سرور سرویس ورود ندارد")};

    // Not through the back end's own road, which would hand the provider our login token.
    auto& http = host.world.service<http_client>();
    const auto begin = http_request::form(
        provider.device_url,
        {{"client_id", provider.client_id},
         {"scope", asked == variant::games ? "openid email games" : "openid email profile"}});
    http_reply reply = co_await http.fetch(begin);
    const json_value offer = json_of(reply);
    if (!offer["device_code"].is_text())
        co_return outcome{false, failure_text(reply)};

    // The complete address already contains the user code. It is optional in the standard, so the
    // plain one is the fallback, and the code is shown in either case.
    const json_value& filled_in_page = offer["verification_uri_complete"];
    const std::string page = (filled_in_page.is_text() ? filled_in_page : offer["verification_uri"]).text();
    host.world.service<link_opener>().open(page);
    show("ورود را در مرورگر با این کد تایید کنید: " + offer["user_code"].text() + '\n' + page);

    const auto poll = http_request::form(provider.token_url,
                                         {{"grant_type", "urn:ietf:params:oauth:grant-type:device_code"},
                                          {"device_code", offer["device_code"].text()},
                                          {"client_id", provider.client_id}});
    // The provider sets the pace, 5 seconds if it names none. The clamp keeps a zero or negative
    // value from making a loop that never waits or never ends.
    seconds interval(std::clamp(offer["interval"].integer(5), 1, 60));
    // Time is counted in waits, not by a clock: 600 seconds at an interval of 5 gives at most 120
    // polls. After a `slow_down` the interval is 10, and that same turn already takes 10 off.
    for (seconds left(offer["expires_in"].integer(600)); left > 0s; left -= interval) {
        co_await wait_real(interval);
        // Reuses the outer `reply`, so that after the loop `failure_text` describes the last poll.
        reply = co_await http.fetch(poll);
        const json_value answer = body_of(reply);
        if (answer["id_token"].is_text())
            co_return take_tokens(reply);
        // Only these two errors mean "keep asking". Anything else ends the sign-in, including a
        // reply without an error code, such as one from a lost connection.
        if (answer["error"].text() == "slow_down")
            interval += 5s;
        else if (answer["error"].text() != "authorization_pending")
            break;
    }
    co_return outcome{false, failure_text(reply)};
}

} // namespace vx
