/*
 * Sends real requests through the curl client to a small web server and checks what comes back. A
 * test builds a request and hands it to the fixture's ask, which sends it, waits for the transfer
 * and then pumps, because a reply reaches its callback only inside pump. The echo route joins
 * method, token and payload with bars, so one string shows what arrived. The last test needs no
 * server and checks which addresses a link opener takes.
 */
#include <future>

#include <gmock/gmock.h>

#include "desktop/device/curl_http_client.h"
#include "engine/device/link_opener.h"
#include "support/web_stub.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;

// The order of the members matters: released is made from release, and the server, declared after
// both, is destroyed while they still exist, since its slow route reads released.
struct http : testing::Test {
    http() {
        const auto echo = [](const Request& asked, Response& answer) {
            answer.set_content(asked.method + '|' + asked.get_header_value("X-Token") + '|' +
                                   (asked.has_param("name") ? asked.get_param_value("name") : asked.body),
                               "text/plain");
        };
        server.Get("/echo", echo).Post("/echo", echo).Delete("/echo", echo);
        server.Get("/moved", [](const Request&, Response& answer) { answer.set_redirect("/echo"); });
        server.Get("/slow", [this](const Request&, Response&) { released.wait_for(5s); });
        base = "http://" + server.start();
    }
    // Lets a handler still waiting in the slow route return now instead of after its 5 seconds.
    ~http() override { release.set_value(); }

    http_reply ask(http_request request) {
        // This text stays in the reply if pump does not run the callback.
        http_reply reply{.error = "never answered"};
        client.send(owner, std::move(request), [&](http_reply came) { reply = std::move(came); });
        EXPECT_TRUE(client.wait_for_replies(10s));
        client.pump();
        return reply;
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    web_stub<> server;
    std::string base;
    curl_http_client client;
    trackable owner;
};

TEST_F(http, carries_every_kind_of_request) {
    const std::string odd = "سلام &=+%#?\n";
    // Form fields are escaped as a form's are: a space is a plus, and a plus is escaped.
    EXPECT_EQ(url_encode({{"a name", "x +y"}}), "a+name=x+%2By");
    EXPECT_EQ(ask(http_request::get(base + "/echo?name=" + url_escape(odd))).body, "GET||" + odd);
    EXPECT_EQ(ask(http_request::form(base + "/echo", {{"other", "1"}, {"name", odd}})).body, "POST||" + odd);
    auto removal = http_request::json(base + "/echo", R"({"a":1})", http_method::remove);
    removal.headers.emplace_back("X-Token", "t");
    EXPECT_EQ(ask(removal).body, R"(DELETE|t|{"a":1})");
    const auto head = ask(http_request::head(base + "/echo"));
    // The GET route answers HEAD as well, and "HEAD||" is 6 characters long: the length is told,
    // but no body comes with it.
    EXPECT_EQ(head.content_length, 6);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(ask(http_request::get(base + "/moved")).body, "GET||");
}

TEST_F(http, tells_failures_apart_and_refuses_what_is_unsafe) {
    const auto missing = ask(http_request::get(base + "/missing"));
    EXPECT_TRUE(missing.protocol_error());
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(ask({.url = base + "/slow", .time_out = 50ms}).timed_out);
    EXPECT_TRUE(ask(http_request::get("file:///etc/passwd")).connection_error);
    // The value holds a line break that would start a second header.
    EXPECT_TRUE(ask({.url = base + "/echo", .headers = {{"X-Token", "a\r\nX-Other: b"}}}).connection_error);
    // With a header of the caller's own the redirect is handed back as it came, so the token does
    // not travel on; without one, as in the test before, it is followed.
    EXPECT_EQ(ask({.url = base + "/moved", .headers = {{"X-Token", "secret"}}}).status, 302);
}

TEST_F(http, answers_only_in_pump_and_only_to_the_living) {
    int replies = 0;
    auto short_lived = std::make_unique<trackable>();
    // Adds 100, so that a call made for the dead owner cannot be mistaken for the one expected.
    client.send(*short_lived, http_request::get(base + "/echo"), [&](http_reply) { replies += 100; });
    client.send(owner, http_request::get(base + "/echo"), [&](http_reply) { ++replies; });
    ASSERT_TRUE(client.wait_for_replies(10s));
    EXPECT_EQ(replies, 0);
    // A worker's own transfer is waited for as well, for as long as it holds its mark.
    auto worker = client.mark_in_flight();
    EXPECT_FALSE(client.wait_for_replies(10ms));
    worker.reset();
    EXPECT_TRUE(client.wait_for_replies(10ms));
    // The reply is in but not yet delivered. The second pump would show up a reply that is given
    // twice.
    short_lived.reset();
    client.pump();
    client.pump();
    EXPECT_EQ(replies, 1);

    // Left in flight, for the client's end to give up.
    client.send(owner, http_request::get(base + "/slow"), {});
    EXPECT_FALSE(client.wait_for_replies(10ms));
}

TEST_F(http, does_not_trust_a_certificate_that_nobody_vouches_for) {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    X509_set_pubkey(certificate.get(), key.get());
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    auto* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same, so the certificate vouches only for itself. The signature
    // covers these fields and therefore comes last.
    X509_set_issuer_name(certificate.get(), name);
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    web_stub<httplib::SSLServer> secure(certificate.get(), key.get());
    const auto reply = ask(http_request::get("https://" + secure.start()));
    EXPECT_TRUE(reply.connection_error);
    EXPECT_THAT(reply.error, testing::HasSubstr("peer certificate"));
}

TEST(links, open_only_plain_web_addresses) {
    memory_link_opener browser;
    for (const char* bad :
         {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "https://a.test/ b", "http://a\n"})
        EXPECT_FALSE(browser.open(bad)) << bad;
    // Characters that mean something to a shell are allowed and must arrive unchanged.
    EXPECT_TRUE(browser.open("https://a.test/?q=$(x)"));
    EXPECT_THAT(browser.opened, testing::ElementsAre("https://a.test/?q=$(x)"));
}

} // namespace
} // namespace vx
