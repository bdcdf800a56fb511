/*
 * Sends HTTP requests to a server running in the test's own process, and hosts a small local
 * listener that plays an outside service. The player helpers all end in web_caller::call, which
 * chooses the key, HTTP method and body format from the script name. They need the address that
 * web_bench::start sets, and signing up yields the id and token that later calls carry.
 */
#include "server/web/web_bench.h"

#include <httplib.h>

namespace vx {

web_answer web_caller::call(const std::string& script, text_map fields, const text_map& extra_headers) const {
    const request_keys& keys = address.keys;
    // Scripts listed here send their key as a form field; the others send JSON with the account
    // key in a header.
    const std::map<std::string, std::pair<const char*, std::string>> key_fields{
        {web_script::main, {"sckey", keys.main}},
        {web_script::report, {"sckey", keys.main}},
        {web_script::record_test, {"sckey", keys.record_test}},
        {web_script::friends, {"sckey", keys.friends}},
        {web_script::clan, {"sckey", keys.clan}},
        {web_script::invite, {"api_key", keys.invite}},
        {web_script::battle_pass, {"api_key", keys.battle_pass}},
        {web_script::previous_battle_pass, {"api_key", keys.battle_pass}},
        {web_script::news, {"api_key", keys.news}},
        {web_script::error_log, {"apiKey", keys.error_log}}};

    httplib::Client client(address.web);
    if (!trusted_certificate.empty())
        client.set_ca_cert_path(trusted_certificate);
    httplib::Headers headers(extra_headers.begin(), extra_headers.end());
    const auto send = [&] {
        if (const auto key = key_fields.find(script); key != key_fields.end()) {
            // insert keeps an existing entry, so a test can pass its own "sckey" or "api_key" to
            // try a different key.
            fields.insert(key->second);
            const httplib::Params form(fields.begin(), fields.end());
            // Checked after the insert, so the scripts keyed by "sckey" go out as GET with a
            // query, and the rest of the table as form POSTs.
            return fields.contains("sckey") ? client.Get(script, form, headers)
                                            : client.Post(script, headers, form);
        }
        json_value body = json_value::object();
        for (const auto& [name, value] : fields)
            body.set(name, value);
        headers.emplace(web_header::api_key, keys.account);
        return client.Post(script, headers, body.dump(), "application/json");
    };
    const httplib::Result result = send();
    // A failed connection gives status 0 and an empty body instead of an error.
    return result ? web_answer{result->status, result->body} : web_answer();
}

web_answer web_caller::call_as(const test_player& player, const std::string& script,
                               const text_map& fields) const {
    return call(script, fields, {{web_header::login_token, player.token}});
}

web_answer web_caller::operation(const test_player& player, const std::string& stuff, text_map fields,
                                 const std::string& match) const {
    // Entries already in fields win, so a test can send another player's id under this player's
    // token.
    fields.insert({{"stuff", stuff}, {"usernameplayer", player.id}});
    return call(web_script::main, fields,
                {{web_header::login_token, player.token}, {web_header::match_id, match}});
}

web_answer web_caller::report(const test_player& player, const std::string& stuff, const std::string& match,
                              text_map figures) const {
    // Fills in only the figures the caller left out: passing {"xp", "5"} sends xp 5 with play_time
    // still 600.
    figures.insert({{"nm_country", "2"},
                    {"xp", "1000"},
                    {"play_time", "600"},
                    {"withoutloose_building", "1"},
                    {"nm_explode_builidng_country", "3"},
                    {"nm_shoot_missile", "4"}});
    return operation(player, stuff, figures, match);
}

test_player web_caller::guest(const std::string& name) const {
    const auto made =
        call(web_script::signup, {{"action", "signup"}, {"type", "guest"}, {"displayname", name}});
    return {made["inserted_username"].text(), made["token"].text()};
}

void web_bench::start() {
    // The clock reads now at each call, so a test moves the server's time by storing a new value,
    // without a restart.
    config.clock = [this] { return now.load(); };
    // emplace destroys a running server before building the next, and the address is taken anew
    // from the new one.
    address = running.emplace(config).address();
}

std::string web_bench::proof_of(const std::string& contact) {
    const bool mail = contact.find('@') != contact.npos;
    text_map fields{{mail ? "email" : "mobile", contact}};
    call(mail ? web_script::send_email_code : web_script::send_phone_code, fields);
    // The code exists only once the send request has been handled, so the outbox is read after it.
    // The contact stays in fields, as verifying needs both.
    fields["code"] = code_sent_to(contact, config.outbox());
    return call(mail ? web_script::verify_email_code : web_script::verify_phone_code, fields)["proof"].text();
}

test_player web_bench::member(const std::string& email, const std::string& phone) {
    // Without a phone the list keeps its trailing comma, as in "P,".
    const std::string proofs = proof_of(email) + ',' + (phone.empty() ? "" : proof_of(phone));
    const std::string name = email.substr(0, email.find('@'));
    const auto made = call(web_script::signup,
                           {{"action", "signup"},
                            {"email", email},
                            {"phone", phone},
                            {"system", name + "'s phone"},
                            {"displayname", name}},
                           {{web_header::contact_proof, proofs}});
    // Doesn't stop the test: a refused signup is reported with its body, and the function still
    // returns.
    EXPECT_TRUE(made["status"].flag()) << made.body;
    return {made["inserted_username"].text(), made["token"].text()};
}

struct stand_in_service::listener {
    httplib::Server server;
    std::thread thread;
};

stand_in_service::stand_in_service() : running(std::make_unique<listener>()) {
    httplib::Server& server = running->server;
    // The handler reads answer at each request, so it can change between requests. Each form
    // replaces the previous one, and a field sent twice keeps its first value.
    server.Post("/", [this](const httplib::Request& asked, httplib::Response& out) {
        received = text_map(asked.params.begin(), asked.params.end());
        received["Authorization"] = asked.get_header_value("Authorization");
        out.set_content(answer, "application/json");
    });
    // Binding comes before listening, so the port is already known for the url.
    url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + '/';
    running->thread = std::thread([&server] { server.listen_after_bind(); });
    // Waits until the server runs, so that a stop() in the destructor takes effect and join() can
    // return.
    while (!server.is_running())
        std::this_thread::yield();
}

stand_in_service::~stand_in_service() {
    // Stopping makes listen_after_bind return; the join must follow, since destroying a joinable
    // thread ends the program.
    running->server.stop();
    running->thread.join();
}

} // namespace vx
