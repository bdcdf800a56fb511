/*
 * Feeds outside text to JSON values, contacts and server addresses, and checks what they accept
 * and in which form they keep it. JSON passes through parse and dump unchanged, and a phone number
 * or e-mail address becomes one canonical spelling. A server address is written out and read
 * again, and a runtime_error on that trip counts as a refusal.
 */
#include "protocol/contacts.h"
#include "protocol/json_value.h"
#include "protocol/server_address.h"

#include <gtest/gtest.h>

namespace vx {

TEST(json_value, keeps_order_and_kinds_through_text) {
    const std::string text = R"({"z":1,"a":[true,null,-2.5,{"name":"سلام \"x\""}],"empty":{}})";
    const auto value = json_value::parse(text);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->dump(), text);
    // An array is no number, so the fallback passed in comes back.
    EXPECT_EQ((*value)["a"].integer(7), 7);
    // Looking into a missing key gives a value that can be looked into again, so a chain needs no
    // check at each step.
    EXPECT_EQ((*value)["missing"]["deeper"].text(), "");
    // A number too large for the result is clamped to the greatest 32-bit signed integer.
    EXPECT_EQ(json_value::parse("1e30")->integer(), 2147483647);
}

TEST(json_value, refuses_broken_and_bottomless_text) {
    // The 50,000 brackets are balanced, so only a limit on depth can refuse them.
    for (const std::string& text : {std::string(), std::string("load_data"), std::string("{} x"),
                                    std::string(50000, '[') + std::string(50000, ']')})
        EXPECT_FALSE(json_value::parse(text)) << text.substr(0, 20);
}

TEST(contacts, have_one_spelling) {
    // A leading 98, with or without its plus, becomes 0, and Persian and Arabic digits become
    // ASCII ones. The fourth number has neither 98 nor 0 in front, and the fifth is one digit
    // short.
    const std::pair<const char*, const char*> phones[] = {{"+98 912-345 6789", "09123456789"},
                                                          {"۰۹۱۲۳۴۵۶۷۸۹", "09123456789"},
                                                          {"٩٨٩١٢٣٤٥٦٧٨٩", "09123456789"},
                                                          {"9123456789", ""},
                                                          {"0912345678", ""},
                                                          {"  ", ""}};
    for (const auto& [typed, kept] : phones)
        EXPECT_EQ(canonical_contact(contact_kind::phone, typed), kept) << typed;

    EXPECT_EQ(canonical_contact(contact_kind::email, "Sara.K+game@Example.org"), "sara.k+game@example.org");
    for (const char* typed : {"", "a", "@b", "a@", "a@b@c", "a b@c", "a@b\r\nBcc: c", "Sara <a@b>", "a..b@c"})
        EXPECT_FALSE(IsValidEmail(typed)) << typed;
}

TEST(server_address, takes_plain_http_only_on_loopback_or_when_asked) {
    server_address address{.id = "one"};
    // Every key holds its own name, so clan has to come back as "clan".
    for (const auto& key : request_key_fields)
        address.keys.*key.field = key.name;
    const auto accepted = [&](const char* web, bool allow_plain_http = false) {
        address.web = web;
        address.allow_plain_http = allow_plain_http;
        try {
            return server_address::from_text(address.to_text()).keys.clan == "clan";
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    EXPECT_TRUE(accepted("https://game.example"));
    EXPECT_TRUE(accepted("http://127.0.0.1:8080/"));
    EXPECT_TRUE(accepted("http://192.168.1.4", true));
    // The second host merely begins like a loopback address. In the third, what stands before the
    // @ is user information, and the host is evil.example.
    for (const char* web :
         {"http://192.168.1.4", "http://127.0.0.1.evil.example", "http://localhost:1@evil.example"})
        EXPECT_FALSE(accepted(web)) << web;
    EXPECT_FALSE(accepted("file:///etc/passwd", true));
}

} // namespace vx
