// Nothing that a stranger sends changes or reveals another player's account.
#include "server/operator_desk.h"
#include "server/web/web_bench.h"
#include "support/child_process.h"

#include <arpa/inet.h>
#include <poll.h>

#include <fstream>
#include <thread>

namespace vx {
namespace {

namespace script = web_script;
using namespace web_operation;

struct planned_request {
    const char* script;
    text_map fields;
};

struct hostile : web_bench {
    hostile() {
        operator_desk desk(running->database());
        clan = desk.form_clan("شاهین", victim.id);
        desk.post_news({.addressee = victim.id, .subject = "private letter", .body = "x"});
        call_as(ally, script::friends,
                {{"action", "add_friend"}, {"player_username", ally.id}, {"friend_username", victim.id}});
        report(victim, match_start, "first");
        report(victim, match_won, "first", {{"xp", "54321"}});
        report(victim, match_start, "second");
        before = state();
    }

    // Everything that a player may do to their own account, in an order in which each step succeeds.
    std::vector<planned_request> requests_of(const test_player& player) const {
        const auto main = [&](const char* stuff, text_map fields = {}) {
            fields.insert({{"stuff", stuff}, {"usernameplayer", player.id}});
            return planned_request{script::main, fields};
        };
        const auto friends = [&](const char* action) {
            return planned_request{
                script::friends,
                {{"action", action}, {"player_username", player.id}, {"friend_username", ally.id}}};
        };
        const text_map figures{{"nm_country", "1"},
                               {"xp", "5"},
                               {"play_time", "5"},
                               {"withoutloose_building", "1"},
                               {"nm_explode_builidng_country", "5"},
                               {"nm_shoot_missile", "5"}};
        return {main(check_player, {{"nm_country", "3"}, {"system", "s"}}),
                main(link_account),
                main(player_record),
                main(cloud_restore),
                main(upload_stocks, {{"missile_count_ghader", "0"}, {"reason", "r"}}),
                main(start_crate, {{"nm_box", "1"}}),
                main(open_crate, {{"nm_box", "1"}}),
                main(match_lost, figures),
                main(match_won, figures),
                main(match_unscored),
                main(bonus_experience, {{"xp", "5"}}),
                main(match_start),
                main(web_operation::rename, {{"displayname", "fool"}}),
                main(older_rename, {{"displayname", "fool"}}),
                main(reserve_special_name, {{"displayname", "fool"}}),
                main(rank),
                {script::record_test, {{"usernameplayer", player.id}}},
                {script::report, {{"usernameplayer", player.id}, {"report_details", "d"}}},
                {script::news, {{"email", player.id}}},
                {script::invite, {{"stuff", "check_player"}, {"pl_username", player.id}}},
                {script::invite,
                 {{"stuff", "set_invite_code"}, {"pl_username", player.id}, {"invite_code", ally_code}}},
                {script::battle_pass, {{"action", "claim"}, {"username", player.id}, {"item_key", "s2_01"}}},
                {script::battle_pass, {{"action", "get_claimed"}, {"user_uid", player.id}}},
                {script::previous_battle_pass, {{"action", "get_claimed"}, {"user_uid", player.id}}},
                {script::friends, {{"action", "friends"}, {"username", player.id}}},
                friends("accept_request"),
                friends("remove_friend"),
                friends("add_friend"),
                friends("reject_request"),
                {script::clan, {{"action", "get_my_clan"}, {"player_username", player.id}}},
                {script::clan,
                 {{"action", "update_clan"},
                  {"clan_uid", clan},
                  {"player_username", player.id},
                  {"field", "details"},
                  {"value", "taken"}}}};
    }

    std::string state() {
        return operation(victim, player_record).body +
               call_as(victim, script::friends, {{"action", "friends"}, {"username", victim.id}}).body +
               call_as(victim, script::clan, {{"action", "get_clan_info"}, {"clan_uid", clan}}).body +
               call_as(victim, script::battle_pass, {{"action", "get_claimed"}, {"user_uid", victim.id}})
                   .body +
               running->database().read([&](storage::transaction& t) {
                   const auto account = storage::account_by_username(t, victim.id).value();
                   return std::to_string(account.invited_by) + ' ' +
                          *t.value<std::string>("select count(*) from tokens where uid = ?", account.uid) +
                          ' ' +
                          *t.value<std::string>("select count(*) from reports where author = ?", victim.id);
               });
    }

    void expect_nothing_revealed(const web_answer& answer) const {
        EXPECT_LT(answer.status, 500);
        for (const std::string& secret : {email, phone, victim.token, std::string("private letter"),
                                          std::string("54321"), std::string("SQLite format")})
            EXPECT_EQ(answer.body.find(secret), std::string::npos) << answer.body;
    }

    void TearDown() override { EXPECT_EQ(state(), before); }

    const std::string email = "victim@example.org", phone = "09120000001";
    const test_player victim = member(email, phone);
    const test_player ally = member("ally@example.org");
    const test_player attacker = member("attacker@example.org");
    const std::string ally_code = operation(ally, player_record)["invite_code"].text();
    std::string clan, before;
};

TEST_F(hostile, requests_in_anothers_name) {
    std::vector<std::string> refusals;
    for (const auto& [path, fields] : requests_of(victim)) {
        SCOPED_TRACE(path + testing::PrintToString(fields));
        const web_answer without_token = call(path, fields);
        expect_nothing_revealed(without_token);
        for (const std::string& token :
             {attacker.token, victim.id, victim.token.substr(1), std::string("' or ''='")})
            EXPECT_EQ(call(path, fields, {{web_header::login_token, token}}).body, without_token.body);
        refusals.push_back(without_token.body);

        web_caller without_keys{{.web = address.web}};
        const web_answer without_key = without_keys.call_as(victim, path, fields);
        EXPECT_EQ(without_key.body, "denied");
        if (fields.contains("stuff") && fields.at("stuff").starts_with("game")) {
            EXPECT_EQ(std::pair(without_token.status, without_key.status), std::pair(200, 200))
                << "would be retried";
        }
    }
    EXPECT_EQ(state(), before);

    // The same requests do work for their owner, so it was the token that they were refused for.
    auto refusal = refusals.begin();
    for (const auto& [path, fields] : requests_of(victim))
        EXPECT_NE(call_as(victim, path, fields).body, *refusal++) << path << testing::PrintToString(fields);
    before = state();
}

TEST_F(hostile, sql_and_broken_text_in_each_field) {
    auto requests = requests_of(attacker);
    requests.push_back({script::friends, {{"action", "search_player"}, {"search", "x"}}});
    requests.push_back({script::clan, {{"action", "get_clan_members"}, {"clan_uid", "x"}}});
    requests.push_back({script::error_log, {{"logString", "x"}}});
    requests.push_back({script::send_email_code, {{"email", "x"}}});
    requests.push_back({script::verify_phone_code, {{"mobile", phone}, {"code", "x"}}});
    for (const char* action : {"check_exists", "check_acount_before", "signup", "get_username",
                               "guest_to_account", "add_phone_to_acount", "add_email_to_acount"})
        requests.push_back({script::signup,
                            {{"action", action},
                             {"email", email},
                             {"phone", phone},
                             {"system", "x"},
                             {"displayname", "x"}}});

    for (const auto& [path, fields] : requests)
        for (const auto& field : fields)
            for (const std::string& attack :
                 {std::string("' or '1'='1"), std::string("'; update accounts set xp=0; --"),
                  std::string("\xff%00:p0", 7) + '\0'}) {
                SCOPED_TRACE(path + (' ' + field.first) + '=' + attack);
                text_map changed = fields;
                changed[field.first] = attack;
                // At the pace that one account may write.
                now += 1;
                expect_nothing_revealed(call_as(attacker, path, changed));
            }
}

TEST_F(hostile, entering_or_changing_an_account_without_its_proof) {
    call(script::send_email_code, {{"email", email}});
    const text_map verification{{"email", email}, {"code", code_sent_to(email, config.outbox())}};
    const std::string spent = call(script::verify_email_code, verification)["proof"].text();
    ASSERT_TRUE(call(script::signup, {{"action", "get_username"}, {"email", email}},
                     {{web_header::contact_proof, spent}})["status"]
                    .flag());
    EXPECT_FALSE(call(script::verify_email_code, verification)["status"].flag()) << "a code counted twice";
    const std::string expired = proof_of(phone);
    now += 3600;
    const test_player lone = guest("lone");
    const std::string own_phone = "09120000002", own = proof_of(own_phone);
    before = state();

    const text_map attempts[] = {
        {{"action", "get_username"}, {"email", email}},
        {{"action", "get_username"}, {"phone", phone}},
        {{"action", "get_username"}, {"email", email}, {"phone", own_phone}},
        {{"action", "signup"}, {"displayname", "x"}, {"type", "email"}},
        {{"action", "signup"}, {"displayname", "x"}, {"email", "unproven@example.org"}, {"phone", own_phone}},
        {{"action", "add_phone_to_acount"}, {"email", ally.id}, {"phone", own_phone}},
        {{"action", "add_phone_to_acount"}, {"email", "ally@example.org"}, {"phone", own_phone}},
        {{"action", "add_phone_to_acount"}, {"email", attacker.id}, {"phone", "09120000003"}},
        {{"action", "guest_to_account"}, {"system", lone.id}, {"phone", own_phone}},
        {{"action", "check_acount_before"}, {"email", "ally@example.org"}, {"system", ""}},
        {{"action", "check_acount_before"}, {"email", email}, {"system", "victim's phone"}},
        {{"action", "verify_provider"}, {"token", "made up"}, {"email", email}}};
    for (const text_map& fields : attempts) {
        const web_answer answer = call(script::signup, fields,
                                       {{web_header::login_token, attacker.token},
                                        {web_header::contact_proof, spent + ',' + expired + ',' + own}});
        expect_nothing_revealed(answer);
        EXPECT_TRUE(answer["token"].is_null() && answer["proof"].is_null()) << testing::PrintToString(fields);
    }
}

TEST_F(hostile, paths_and_bodies_out_of_bounds) {
    const std::string post = "POST /vantorix_log.php HTTP/1.1\r\n";
    const std::pair<std::string, int> attempts[] = {
        {"GET /dl/../vantorix.sqlite HTTP/1.1\r\n\r\n", 404},
        {"GET /dl/%2e%2e%2fserver-address.json HTTP/1.1\r\n\r\n", 404},
        {"GET /dl//etc/passwd HTTP/1.1\r\n\r\n", 404},
        {"GET /dl/.. HTTP/1.1\r\n\r\n", 404},
        {"GET /outbox/ HTTP/1.1\r\n\r\n", 404},
        {"GET /chk_file.php?filename=../server-address.json HTTP/1.1\r\n\r\n", 200},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"POST /" + std::string(8000, 'a') + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 404},
        {"GET /nothing HTTP/1.1\r\nRange: bytes=" + std::string(8000, '1') + "-\r\n\r\n", 400},
        {"GET /nothing HTTP/1.1\r\nRange: bytes=" + std::string(40, '1') + "-\r\n\r\n", 416},
        {"GET / HTTP/1.1\r\nEndless: " + std::string(20000, 'a'), 400},
        {post + "Content-Length: 99999999999\r\n\r\n", 413},
        {post + "Transfer-Encoding: chunked\r\n\r\n", 411},
        {post + "\r\n", 411},
        {post + "Content-Encoding: gzip\r\nContent-Length: 0\r\n\r\n", 415},
        {post + "Content-Type: application/json\r\nContent-Length: 60000\r\n\r\n" + std::string(60000, '['),
         403},
        {"PUT /dl/new HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
        {"\x16\x03\x01 nonsense\r\n\r\n", 400}};
    for (const auto& [bytes, status] : attempts) {
        SCOPED_TRACE(bytes.substr(0, 70));
        loopback_socket socket;
        ASSERT_TRUE(socket.connect_to(running->web_port()));
        const std::string answer = socket.exchange(bytes);
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 " + std::to_string(status)));
        expect_nothing_revealed({status, answer});
        if (status == 200) {
            EXPECT_THAT(answer, testing::EndsWith("select file"));
        }
    }
}

TEST_F(hostile, callers_who_never_finish_hold_up_neither_others_nor_the_stop) {
    loopback_socket silent[100];
    for (loopback_socket& each : silent)
        ASSERT_TRUE(each.connect_to(running->web_port()));
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(state(), before);
    start();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

// A connection from one of loopback's many addresses, which then says nothing, or sends a request and then
// reads none of the reply.
class silent_caller {
public:
    silent_caller(const char* from, int port, std::string_view request = {}) {
        sockaddr_in own{.sin_family = AF_INET}, server{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, from, &own.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        const int smallest_window = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &smallest_window, sizeof smallest_window);
        connected = bind(descriptor, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0 &&
                    connect(descriptor, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0 &&
                    send(descriptor, request.data(), request.size(), 0) == std::ssize(request);
    }
    silent_caller(const silent_caller&) = delete;
    ~silent_caller() { close(descriptor); }

    // The server has closed it, within the wait.
    bool closed(int milliseconds) const {
        pollfd watched{descriptor, POLLIN, 0};
        char byte;
        return poll(&watched, 1, milliseconds) == 1 && recv(descriptor, &byte, 1, 0) <= 0;
    }

    bool connected = false;

private:
    int descriptor = socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(hostile, slow_callers_from_a_few_addresses_hold_up_nobody_else) {
    config.max_connections = 12;
    config.max_connections_per_address = 5;
    start();
    std::vector<std::unique_ptr<silent_caller>> slow;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        for (int i = 0; i < 5; ++i) {
            slow.push_back(std::make_unique<silent_caller>(from, running->web_port()));
            ASSERT_TRUE(slow.back()->connected);
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // each waits before the next comes
        }
    // Twelve places for fifteen: the busiest address gives up its oldest caller each time, until each holds
    // four.
    std::vector<int> given_up;
    for (int i = 0; i < std::ssize(slow); ++i)
        if (slow[i]->closed(i == 0 ? 1000 : 100))
            given_up.push_back(i);
    EXPECT_EQ(given_up, (std::vector{0, 5, 10}));

    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(operation(victim, newest_version).status, 200);
    EXPECT_EQ(state(), before);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
}

TEST_F(hostile, callers_who_take_their_replies_a_trickle_at_a_time_hold_up_nobody_else) {
    config.max_connections = 6;
    config.max_connections_per_address = 3;
    start();
    std::filesystem::create_directories(config.downloads());
    std::ofstream(config.downloads() / "update.bin") << std::string(32 << 20, 'x');
    std::vector<std::unique_ptr<silent_caller>> slow;
    for (const char* from : {"127.0.0.2", "127.0.0.3"})
        for (int i = 0; i < 3; ++i) {
            slow.push_back(std::make_unique<silent_caller>(from, running->web_port(),
                                                           "GET /dl/update.bin HTTP/1.1\r\n\r\n"));
            ASSERT_TRUE(slow.back()->connected);
        }
    // Each reply fills what the sockets hold, and then waits for its caller.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(operation(victim, newest_version).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
}

} // namespace
} // namespace vx
