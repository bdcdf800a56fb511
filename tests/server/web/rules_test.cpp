/*
 * Plays the part of the game, its owners and strangers against a running back end: each web test
 * signs up players, posts operations to the web scripts and compares the answer word, the status
 * and the record read back afterwards. The bench supplies the shared state: the settings in
 * config, the server in running, and the clock now, which tests move by hand instead of waiting. A
 * test that changes config calls start() before it relies on the change. The tests of contacts
 * post from other loopback addresses or through a forwarded-for header, since limits and codes
 * depend on who asks. The table of forbidden words needs no server and calls the text rules
 * directly.
 */
#include "protocol/game_pass.h"
#include "server/account_directory.h"
#include "server/operator_desk.h"
#include "server/storage/operations.h"
#include "server/storage/secrets.h"
#include "server/web/site.h"
#include "server/web/text_rules.h"
#include "server/web/web_bench.h"
#include "support/child_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx {
namespace {

using namespace web_operation;
using testing::HasSubstr;
using testing::Not;
using web_rules = web_bench;
using web::judge_public_text;
using web::text_verdict;

// The table runs as one story on one account, so the order of its rows matters. A start repeated
// for the same match changes nothing, and so does a result repeated or sent for an earlier match.
// Starting "d" while "c" still has no result books "c" as a loss and takes 500: 2000 becomes 1500.
// The reported loss of "d" then adds 1000, which makes 2500 with two losses.
TEST_F(web_rules, each_start_gets_one_result_whatever_is_repeated_or_late) {
    const test_player player = guest("sara");
    const struct {
        const char *stuff, *match, *word;
        int wins, losses, xp;
    } steps[] = {
        {match_won, "a", "no_match", 0, 0, 0},          {match_start, "a", "start", 0, 0, 0},
        {bonus_experience, "a", "no_match", 0, 0, 0},   {match_start, "a", "start", 0, 0, 0},
        {match_won, "a", "updated", 1, 0, 1000},        {match_won, "a", "updated", 1, 0, 1000},
        {match_lost, "a", "no_match", 1, 0, 1000},      {match_start, "a", "start", 1, 0, 1000},
        {bonus_experience, "a", "updated", 1, 0, 2000}, {bonus_experience, "a", "updated", 1, 0, 2000},
        {match_start, "b", "start", 1, 0, 2000},        {match_lost, "a", "no_match", 1, 0, 2000},
        {match_unscored, "b", "updated", 1, 0, 2000},   {match_start, "c", "start", 1, 0, 2000},
        {match_start, "d", "start", 1, 1, 1500},        {match_lost, "d", "updated", 1, 2, 2500},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        // Ten minutes pass before every report, so no result here is held back with "not yet" for
        // coming too soon after its start, and the time allows far more than the 1000 that each
        // report earns.
        now += 600;
        const web_answer answer = report(player, step.stuff, step.match);
        // A refusal such as "no_match" also comes with status 200; only the word tells it from a
        // booked result.
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, step.word);
        // The totals are read back after every row because the word alone would not show a double
        // booking: a repeated win answers "updated" both times while the count stays at 1.
        const web_answer pl = operation(player, player_record);
        EXPECT_EQ(std::tuple(pl["wincount"].integer(), pl["loosecount"].integer(), pl["xp"].integer()),
                  std::tuple(step.wins, step.losses, step.xp));
    }
}

TEST_F(web_rules, results_build_the_statistics_of_their_faction) {
    const test_player player = guest("sara");
    int match = 0;
    // Each call plays a match under a new number, since a second result for the same match would
    // not be booked. The 1000 s that pass are longer than every play time reported below, so the
    // reported play time is the shorter of the two and sets what the match may count.
    const auto play = [&](const char* result, const text_map& figures) {
        report(player, match_start, std::to_string(++match));
        now += 1000;
        return report(player, result, std::to_string(match), figures).body;
    };
    play(match_won, {{"play_time", "700"}, {"withoutloose_building", "0"}});
    play(match_won, {{"play_time", "500"}, {"nm_shoot_missile", "9"}});
    play(match_lost,
         {{"play_time", "100"}, {"withoutloose_building", "0"}, {"nm_explode_builidng_country", "7"}});
    play(match_won, {{"play_time", "900"}, {"xp", "2000000000"}});
    EXPECT_EQ(play(match_won, {{"nm_country", "9"}}), "invalid");

    // Wins last 700, 500 and 900 s, so the best time is 500; the match of 100 s was lost and does
    // not count for it. The run of matches without a loss goes 1, 2, back to 0 at the third match,
    // then 1, which gives a last run of 1 and a longest of 2. Two reports carry
    // withoutloose_building 0, but only one of them is a win, hence the 1. The other faction's
    // count must stay 0.
    const std::pair<const char*, int> expected[] = {{"nmwincountcountry2", 3},
                                                    {"besttimewincountry2", 500},
                                                    {"countrywitouthexplodebuilding2", 1},
                                                    {"lastplywithoutloosecntry2", 1},
                                                    {"mxplywithoutloosecntry2", 2},
                                                    {"maxexplodebuilding2", 7},
                                                    {"mxshoot_missile2", 9},
                                                    {"nmwincountcountry0", 0},
                                                    {"boxstatus4", 1}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(record(player, key), value) << key;
    // The last match claimed 2000000000. Booked uncut, it would bring the total close to the
    // largest value of a 32-bit int, so the sum over all four matches has to stay far below the
    // claim.
    EXPECT_LT(record(player, "xp"), 200000);
}

// After a single win the slots 1 and 2 can be started and slot 3 cannot. Starting and opening are
// separate steps: a crate must be started, then fall due, and only then does opening it succeed.
TEST_F(web_rules, one_crate_opens_at_a_time_and_only_when_due) {
    const test_player player = guest("sara");
    report(player, match_start, "a");
    now += 600;
    report(player, match_won, "a");
    const auto tap = [&](const char* stuff, const char* slot) {
        return operation(player, stuff, {{"nm_box", slot}}).body;
    };
    EXPECT_EQ(tap(open_crate, "1"), "you cant open box right now");
    // No other crate is being opened at this point, so this refusal is about slot 3 itself. The
    // same word for slot 2 below has another cause: slot 1 is already under way.
    EXPECT_EQ(tap(start_crate, "3"), "you cant open box");
    EXPECT_EQ(tap(start_crate, "1"), "box opening");
    EXPECT_EQ(tap(start_crate, "2"), "you cant open box");
    EXPECT_EQ(tap(open_crate, "1"), "you cant open box right now");
    now += 24 * 3600;
    EXPECT_EQ(tap(open_crate, "1"), "box openened");
    EXPECT_EQ(tap(open_crate, "1"), "you cant open box right now");
    // Opening slot 1 must also end its turn; if the finished crate still counted as under way,
    // slot 2 could not be started here.
    EXPECT_EQ(tap(start_crate, "2"), "box opening");
}

TEST_F(web_rules, names_are_judged_and_a_reserved_one_has_no_look_alikes) {
    const test_player owner = guest("sara"), other = guest("omid");
    ASSERT_EQ(operation(owner, reserve_special_name, {{"displayname", "کیان One"}}).body, "reserved_success");
    // The first row differs from the reserved name in its Arabic kaf and yeh, its second blank and
    // its small o; the next one hides a vowel mark, a word joiner and a soft hyphen between the
    // letters. The invalid rows are a name that shows nothing, markup, a sign that reverses the
    // writing direction, a byte that is not UTF-8, and 25 letters. The last row holds a zero-width
    // non-joiner inside a normal Persian name, which has to stay allowed.
    const std::pair<std::string, const char*> names[] = {
        {"كيان  one", "reserved_name_denied"},
        {"کِیان\u2060 O\u00adne", "reserved_name_denied"},
        // Letters drawn alike: Cyrillic, full-width, marked, and Persian in its drawn forms
        {"کیان \u041ene", "reserved_name_denied"},
        {"کیان \uff2fne", "reserved_name_denied"},
        {"کیان O\u0301ne", "reserved_name_denied"},
        {"\ufb90\ufbff\ufe8e\ufee6 One", "reserved_name_denied"},
        {" \u200c\u3164", "invalid_name"},
        {"<b>x", "invalid_name"},
        {"a\u202eb", "invalid_name"},
        {"a\xff", "invalid_name"},
        {std::string(25, 'a'), "invalid_name"},
        {"F u c k", "bad_word"},
        {"علی‌رضا", "updated"}};
    // The operation is written with its namespace because the C library has a function called
    // rename too, and the bare name could be ambiguous.
    for (const auto& [name, word] : names)
        EXPECT_EQ(operation(other, web_operation::rename, {{"displayname", name}}).body, word) << name;
    EXPECT_EQ(operation(other, check_special_name, {{"displayname", "کیان One"}}).body, "already_taken");

    // A capital I, an l, a 1 and a stroke are drawn alike, and so are an O and a 0.
    const test_player ali = guest("ali");
    ASSERT_EQ(operation(ali, reserve_special_name, {{"displayname", "Ali Shah"}}).body, "reserved_success");
    for (const char* look_alike : {"AIi Shah", "A1i Shah", "A|i Shah", "ALI Shah", "کیان 0ne"})
        EXPECT_EQ(operation(other, web_operation::rename, {{"displayname", look_alike}}).body,
                  "reserved_name_denied")
            << look_alike;
    // Folding look-alikes must not go too far: one other letter, one letter more or a digit
    // between the words each make a different name that anybody may take.
    for (const char* different : {"Ari Shah", "Ali Shahi", "Ali 2 Shah"})
        EXPECT_EQ(operation(other, web_operation::rename, {{"displayname", different}}).body, "updated")
            << different;
    // The reservation also holds at sign-up, where a guest who asks for the name gets no account
    // at all. Its owner may still take it, even through the older operation.
    EXPECT_EQ(guest("کیان One").id, "");
    EXPECT_EQ(operation(owner, older_rename, {{"displayname", "کیان One"}}).body, "updated");
}

TEST(text_rules, forbidden_words_are_found_under_look_alike_letters_and_digits) {
    // These words add to a built-in list, as "fuck" and "bitch" are found without being named
    // here. Runs of a letter are seen through, so "fuuuuck" is caught, yet the double g of the
    // operator's word has to count: "Niger" and "Nigeria" must pass while "n1gg3r" does not.
    const std::vector<std::string> operator_words = {"admin", "nigger", "لاشی"};
    const std::pair<std::string, text_verdict> texts[] = {
        {"fuck", text_verdict::bad_word},
        {"ƒuck", text_verdict::fine},               // no reader takes a hooked f for an f
        {"f\u0443\u0441k", text_verdict::bad_word}, // Cyrillic u and s
        {"ＦＵＣＫ", text_verdict::bad_word},       // full width
        {"f.u_c-k", text_verdict::bad_word},
        {"fuuuuck", text_verdict::bad_word},
        {"𝐟𝐮𝐜𝐤", text_verdict::bad_word}, // mathematical bold
        {"b1tch", text_verdict::bad_word},
        {"BiTcH", text_verdict::bad_word},
        {"@dm1n", text_verdict::bad_word},
        {"аdmin", text_verdict::bad_word},
        {"admín", text_verdict::bad_word},
        {"n1gg3r", text_verdict::bad_word},
        {"Niger", text_verdict::fine},
        {"Nigeria", text_verdict::fine},
        {"كسكش", text_verdict::bad_word},  // Arabic kaf
        {"کـسکش", text_verdict::bad_word}, // drawn out with a tatweel
        {"سارا ۱۳۸۰", text_verdict::fine},
        {"Ali 1380", text_verdict::fine},
        {"fu\u0301ck", text_verdict::bad_word}, // a mark over the plain letter, as "fúck" is
        {"bi\u0308tch", text_verdict::bad_word},
        {"\ufb90\ufeb4\ufb91\ufeb6", text_verdict::bad_word}, // the letters' drawn forms
        {"\ufedf\ufefc\ufeb7\ufbfe", text_verdict::bad_word}, // with lam and alef drawn as one
        {"\ufeb3\ufe8e\ufead\ufe8e", text_verdict::fine},     // سارا in drawn forms
        {"ک،س،ک،ش", text_verdict::bad_word},                  // Arabic commas between the letters
        {"f·u•c…k", text_verdict::bad_word},
        // Small capitals, letters above the line, in brackets, squares and circles, flags' letters, Roman
        // numerals, letter-like signs, and letters that draw nothing between them
        {"ꜰᴜᴄᴋ", text_verdict::bad_word},
        {"ʙɪᴛᴄʜ", text_verdict::bad_word},
        {"ᶠᵘᶜᵏ", text_verdict::bad_word},
        {"⒡⒰⒞⒦", text_verdict::bad_word},
        {"🄵🅄🄲🄺", text_verdict::bad_word},
        {"🅕🅤🅒🅚", text_verdict::bad_word},
        {"🅵🆄🅲🅺", text_verdict::bad_word},
        {"🇫🇺🇨🇰", text_verdict::bad_word},
        {"bⅰtch", text_verdict::bad_word},
        {"ɑdmin", text_verdict::bad_word},
        {"ℱuck", text_verdict::bad_word},
        {"fu\u17b4ck", text_verdict::bad_word},
        {"fu\U0001D173ck", text_verdict::bad_word},
        {"fu\U0001BCA0ck", text_verdict::bad_word},
        {"ᴀʟɪ", text_verdict::fine},
    };
    for (const auto& [text, verdict] : texts)
        EXPECT_EQ(judge_public_text(text, 40, operator_words), verdict) << text;
}

TEST_F(web_rules, a_banned_player_learns_why_and_can_do_nothing_else_nor_comes_back_as_a_guest) {
    const auto guest_on = [&](const std::string& device) {
        const auto made =
            call(web_script::signup,
                 {{"action", "signup"}, {"type", "guest"}, {"displayname", "x"}, {"system", device}});
        return test_player{made["inserted_username"].text(), made["token"].text()};
    };
    const test_player player = guest_on("sara's phone");
    operator_desk(running->database()).ban(player.id, ban_scope::game, "تقلب");
    // The ban was given to the account, but it reaches the device that the account was made on, so
    // a new guest from there is refused with an empty username.
    EXPECT_EQ(guest_on("sara's phone").id, "");
    // The first check still answers as for any player. That lets the game go on to load the
    // record, which is where it finds the reason for the ban; everything after that is denied.
    EXPECT_EQ(operation(player, check_player).body, "load_data");
    EXPECT_EQ(operation(player, player_record)["ban_reason"].text(), "تقلب");
    EXPECT_EQ(report(player, match_start, "a").body, "denied");
    EXPECT_EQ(operation(player, score_board).body, "[]");
    EXPECT_NE(guest_on("omid's phone").id, "");
}

TEST_F(web_rules, an_account_entered_on_a_banned_device_is_held_back_there_from_its_games_first_check) {
    const auto cheat = call(web_script::signup, {{"action", "signup"},
                                                 {"type", "guest"},
                                                 {"displayname", "x"},
                                                 {"system", "cheat's phone"}})["inserted_username"]
                           .text();
    operator_desk desk(running->database());
    desk.ban(cheat, ban_scope::game, "تقلب");
    // The lender's own sign-in and the borrowed one are two tokens of the same account. The test
    // depends on this: a ban that came from the device has to follow the token used there and
    // leave the other one alone.
    const test_player lender = member("sara@example.org");
    // The entry names no device; the game's check at its start names the one that it runs on.
    const test_player borrowed{
        lender.id, call(web_script::signup, {{"action", "get_username"}, {"email", "sara@example.org"}},
                        {{web_header::contact_proof, proof_of("sara@example.org")}})["token"]
                       .text()};
    const text_map friends{{"action", "friends"}, {"username", lender.id}};
    // The answer to a wrong token serves as the yardstick. A sign-in held back on a banned device
    // must get exactly this body from the friends script, and a sign-in in good standing must get
    // something else.
    const web_answer refused = call_as({lender.id, "not a token"}, web_script::friends, friends);
    // This check ties the token to the device that it names. From here on the token is held back
    // even in requests that name no device, as the next lines show.
    EXPECT_EQ(operation(borrowed, check_player, {{"system", "cheat's phone"}}).body, "load_data");
    EXPECT_EQ(record(borrowed, "ban"), 1);
    // The reason shown is the general one for a banned device, not the words that the operator
    // wrote about the other account.
    EXPECT_EQ(operation(borrowed, player_record)["ban_reason"].text(), web::banned_device_reason);
    EXPECT_EQ(report(borrowed, match_start, "a").body, "denied");
    EXPECT_EQ(call_as(borrowed, web_script::friends, friends).body, refused.body);

    // The account itself is not banned: on its own device it plays on.
    EXPECT_EQ(operation(lender, check_player, {{"system", "sara's phone"}}).body, "load_data");
    EXPECT_EQ(record(lender, "ban"), 0);
    EXPECT_EQ(report(lender, match_start, "b").body, "start");
    EXPECT_NE(call_as(lender, web_script::friends, friends).body, refused.body);
    // Nor does a request that names the banned device get past.
    EXPECT_EQ(operation(lender, player_record, {{"system", "cheat's phone"}})["ban"].integer(), 1);

    // Pardoning the banned account frees its device as well, and the borrowed token works again at
    // once, without a new check or a new sign-in.
    desk.pardon(cheat);
    EXPECT_EQ(record(borrowed, "ban"), 0);
    EXPECT_NE(call_as(borrowed, web_script::friends, friends).body, refused.body);
}

// The test fills a database through the present server, stops it, turns the tables back into their
// older shape by hand and starts the server again. Everything checked afterwards must have come
// through the upgrade that start() runs.
TEST_F(web_rules, a_server_upgraded_over_an_old_database_keeps_its_accounts_and_their_sign_ins) {
    const test_player sara = member("sara@example.org");
    EXPECT_EQ(operation(sara, web_operation::rename, {{"displayname", "سارا"}}).body, "updated");
    EXPECT_EQ(operation(sara, reserve_special_name, {{"displayname", "Ѕara Star"}}).body, "reserved_success");
    call(web_script::send_email_code, {{"email", "sara@example.org"}});
    report(sara, match_start, "before");
    const std::string cheat = call(web_script::signup, {{"action", "signup"},
                                                        {"type", "guest"},
                                                        {"displayname", "cheat"},
                                                        {"system", "cheat's phone"}})["inserted_username"]
                                  .text();
    operator_desk(running->database()).ban(cheat, ban_scope::game, "");
    // The server has to be down before its tables are rewritten, and the upgrade runs only when it
    // starts again.
    running.reset();
    // As the server before keyed codes and game passes left it: tokens undated, codes under plain hashes, one
    // code a contact, match clocks without the last win, relayed matches without their servers, reports
    // without their authors' index.
    storage::database(config.database_location()).write([&](storage::transaction& t) {
        t.execute("drop table known_requesters");
        t.execute("drop table codes");
        // In this shape the contact alone is the key, so a contact has one code whoever asked for
        // it, and the row says nothing about the requester.
        t.execute("create table codes (contact text primary key, salt text not null, hash text not null, "
                  "tries bigint not null, expires_at bigint not null)");
        t.execute("insert into codes values ('sara@example.org', '', '', 0, ?)", now + 600);
        // Indexes are dropped ahead of the columns, since a database may refuse to drop a column
        // that an index still uses.
        t.execute("drop index tokens_by_device");
        t.execute("drop index accounts_by_device");
        t.execute("alter table tokens drop column expires_at");
        t.execute("alter table tokens drop column game_key");
        t.execute("alter table tokens drop column last_pass");
        t.execute("alter table tokens drop column device");
        // The two literals join into "salt123456", the salt followed by the code. With the salt
        // set below, the row is a proper one by the old scheme, so the failed check of 123456
        // later is not due to a malformed row.
        t.execute("update codes set hash = ?", storage::hash_of("salt"
                                                                "123456"));
        t.execute("update codes set salt = 'salt'");
        t.execute("alter table match_clocks drop column last_win_at");
        t.execute("drop index relayed_matches_running");
        t.execute("alter table relayed_matches drop column server_host");
        t.execute("alter table relayed_matches drop column server_name");
        t.execute("drop index reports_by_author");
        // Taking 15 off the count of finished steps makes the next start run the last 15 again.
        // The number is counted back from the newest step, so it has to match the changes undone
        // here; a step added to the schema shifts which ones are repeated.
        t.execute("update schema_version set steps = steps - 15");
        // Names were keyed by case, blanks and the Arabic forms of Persian letters alone.
        t.execute("update reserved_names set name_key = 'ѕarastar'");
        // The first servers kept devices as they came.
        t.execute("update accounts set device = 'sara''s phone' where username = ?", sara.id);
        // The doubled quote is how SQL writes one apostrophe, so the stored text is the device
        // exactly as the game names it. The upgrade must bring it into the form that lookups use
        // now, or neither the recovery nor the ban below would find it.
        t.execute("update accounts set device = 'cheat''s phone' where username = ?", cheat);
    });
    // The clock moves before the server starts, so that the undated tokens are already a year old
    // when the upgrade meets them. They must get a fresh term: a token unused for 100 days is
    // otherwise refused, as the next test shows.
    now += 365 * 24 * 3600;
    start();

    EXPECT_EQ(operation(sara, check_player, {{"system", "sara's phone"}}).body, "load_data");
    EXPECT_EQ(operation(sara, player_record)["displayname"].text(), "سارا");
    // The match that ran across the upgrade keeps its clock, and its win its time.
    EXPECT_EQ(report(sara, match_won, "before").body, "updated");
    EXPECT_EQ(record(sara, "wincount"), 1);
    // The reserved name begins with a Cyrillic letter and its old key kept that letter. Only a key
    // worked out anew during the upgrade can match this spelling in Latin letters.
    EXPECT_EQ(operation(guest("omid"), web_operation::rename, {{"displayname", "Sara Star"}}).body,
              "reserved_name_denied");
    // A code from the old table must not verify after the upgrade; its ten minutes are long over
    // as well. The new code requested next shows that the table takes codes again.
    EXPECT_FALSE(
        call(web_script::verify_email_code, {{"email", "sara@example.org"}, {"code", "123456"}})["status"]
            .flag());
    ASSERT_TRUE(call(web_script::send_email_code, {{"email", "sara@example.org"}})["status"].flag());
    EXPECT_TRUE(call(web_script::verify_email_code,
                     {{"email", "sara@example.org"},
                      {"code", code_sent_to("sara@example.org", config.outbox())}})["status"]
                    .flag());
    // The device that an account was made on still recovers it, and a banned one still makes no guest.
    EXPECT_TRUE(call(web_script::signup, {{"action", "check_acount_before"},
                                          {"email", "sara@example.org"},
                                          {"system", "sara's phone"}})["exists"]
                    .flag());
    EXPECT_EQ(call(web_script::signup, {{"action", "signup"},
                                        {"type", "guest"},
                                        {"displayname", "x"},
                                        {"system", "cheat's phone"}})["inserted_username"]
                  .text(),
              "");
    // This account was never banned. What counts is that the operator can still name it by the
    // plain text of its device, which must find it after the upgrade without an error.
    EXPECT_NO_THROW(operator_desk(running->database()).pardon("sara's phone"));
    // Its game learns nothing new, but its token now proves it to the game server.
    config.key = storage::server_key_from(config.key_path().string());
    // This directory is made by the test and not by the server, so it needs the key read from the
    // server's key file in the line before. It then accepts a pass computed from nothing but the
    // token that the game already had.
    account_directory directory(config, running->database(), "{}");
    EXPECT_TRUE(directory.authenticate(sara.id, game_pass(game_key_of(sara.token), sara.id, 1, 0), 0));
}

TEST_F(web_rules, a_guest_back_after_long_keeps_its_account_on_its_own_device_and_nowhere_else) {
    const auto made =
        call(web_script::signup,
             {{"action", "signup"}, {"type", "guest"}, {"displayname", "sara"}, {"system", "sara's phone"}});
    const test_player away{made["inserted_username"].text(), made["token"].text()};
    // The new variable hides the bench's function of the same name even in its own initializer, so
    // the call needs this->.
    const test_player member = this->member("omid@example.org"), untied = guest("kian");
    for (const test_player& player : {away, member})
        ASSERT_EQ(operation(player, check_player,
                            {{"system", player.id == away.id ? "sara's phone" : "omid's phone"}})
                      .body,
                  "load_data");
    // All three tokens go unused for 100 days, which is long enough for them to lapse.
    now += 100 * 24 * 3600;

    // Lapsed: the token alone, or with another device, is nobody's.
    EXPECT_EQ(operation(away, check_player, {{"system", "thief's phone"}}).body, "unknown_account");
    EXPECT_EQ(operation(away, player_record).status, 403);
    // A member signs in again with a code; a guest has only its device.
    EXPECT_EQ(operation(member, check_player, {{"system", "omid's phone"}}).body, "unknown_account");
    // This guest never tied its account to a device, so once its token has lapsed there is nothing
    // left to recover it by.
    EXPECT_EQ(operation(untied, check_player, {{"system", ""}}).body, "unknown_account");
    // The old token and the right device together renew the sign-in. The next request shows that
    // the token then works alone again.
    EXPECT_EQ(operation(away, check_player, {{"system", "sara's phone"}}).body, "load_data");
    EXPECT_EQ(operation(away, player_record)["displayname"].text(), "sara");
    // By now 180 days have passed since the sign-up but only 80 since the renewal, so the term
    // must run from the renewal.
    now += 80 * 24 * 3600;
    EXPECT_EQ(operation(away, player_record)["displayname"].text(), "sara");
}

// The operator can name an account by its device, here to ban it from chat. The database must not
// hold that text as it was given, so the query for the plain device has to find no account.
TEST_F(web_rules, a_support_code_names_its_account_to_the_operator_but_is_not_kept) {
    const test_player player = member("sara@example.org");
    operator_desk desk(running->database());
    desk.ban("sara's phone", ban_scope::chat, "");
    EXPECT_EQ(record(player, "chat_ban"), 1);
    EXPECT_FALSE(running->database().read([](storage::transaction& t) {
        return t.exists("select 1 from accounts where device = ?", "sara's phone");
    }));

    // With a second account on the same device the name is no longer unique. The pardon then
    // changes nothing by guesswork: it throws, and the message lists the account's username so
    // that the operator can choose.
    const auto second = member("sara@example.com");
    EXPECT_THAT([&] { desk.pardon("sara's phone"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(second.id)));
}

// Posts a JSON body to an account script from another address of this machine, as a stranger would; gives the
// answer's body.
std::string posted_from(const std::string& from, const web_caller& to, const char* script,
                        const std::string& body) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{.sin_family = AF_INET}, server{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // The port is whatever follows the last colon of the web address, put into network byte order.
    // The local port stays 0, which lets the system pick a free one.
    server.sin_port =
        htons(static_cast<std::uint16_t>(std::stoi(to.address.web.substr(to.address.web.rfind(':') + 1))));
    std::string answer;
    // Binding must come before connecting, or the system would choose the source address itself.
    // If either call fails, the answer stays empty and the callers see neither a status nor an
    // account.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
        const std::string head =
            std::string("POST ") + script +
            " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n" +
            web_header::api_key + ": " + to.address.keys.account +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        const std::string request = head + body;
        ::send(socket, request.data(), request.size(), 0);
        char buffer[4096];
        // The request asks the server to close the connection, so reading until recv gives 0
        // collects the whole answer without looking at its length.
        for (ssize_t got; (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(socket);
    // The body starts four characters after the start of the blank line. For an empty answer find
    // gives npos, adding 4 wraps round to 3, and the smaller of 0 and 3 keeps substr in range, so
    // the result is empty.
    return answer.substr(std::min(answer.size(), answer.find("\r\n\r\n") + 4));
}

// Sends a code request from another address of this machine, as a stranger would.
bool code_sent_from(const std::string& from, const web_caller& to, const std::string& number) {
    // The pieces join into {"mobile":"09123456789"}. Success is looked for as plain text, which
    // relies on the server writing its JSON without blanks after the colon.
    return posted_from(from, to, web_script::send_phone_code, R"({"mobile":")" + number + "\"}")
               .find(R"("status":true)") != std::string::npos;
}

TEST_F(web_rules, a_strangers_tries_at_recovering_an_account_from_made_up_devices_leave_the_owners_own) {
    const test_player sara = member("sara@example.org");
    const auto recovery_from = [&](const std::string& address, const std::string& device) {
        // An answer that is no JSON becomes an empty value, whose flags read as false, so a failed
        // connection counts as a refusal and fails the expectation instead of ending the test.
        return json_value::parse(posted_from(address, *this, web_script::signup,
                                             R"({"action":"check_acount_before","email":"sara@example.org",)"
                                             R"("system":")" +
                                                 device + "\"}"))
            .value_or(json_value());
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(recovery_from("127.0.0.2", "phone " + std::to_string(i))["status"].flag());
    EXPECT_FALSE(recovery_from("127.0.0.2", "phone 5")["status"].flag());
    const json_value owner = recovery_from("127.0.0.3", "sara's phone");
    EXPECT_TRUE(owner["exists"].flag());
    // The proof won by recovering on the right device stands in for an emailed code here, and it
    // must lead to the same account.
    EXPECT_TRUE(call(web_script::signup, {{"action", "get_username"}, {"email", "sara@example.org"}},
                     {{web_header::contact_proof, owner["proof"].text()}})["inserted_username"]
                    .text() == sara.id);
}

TEST_F(web_rules, a_contact_gets_few_codes_an_hour_however_it_is_spelled_and_a_stranger_uses_none_of_them) {
    const auto send = [&](const char* number) {
        return call(web_script::send_phone_code, {{"mobile", number}})["status"].flag();
    };
    // The stranger's sixth request is refused, and its five take nothing from the five that the
    // bench's own address gets next.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(code_sent_from("127.0.0.2", *this, "09123456789"), i < 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(send("09123456789"));
    // The number in its international spelling is the same contact, 09123456789, and so meets the
    // limit that the five requests above have used up.
    EXPECT_FALSE(send("+98 912 345 6789"));
    // Codes lie in the outbox in plain text, so no other user of the machine may read it.
    EXPECT_EQ(std::filesystem::status(config.outbox()).permissions(), std::filesystem::perms::owner_all);
    now += 3600;
    EXPECT_TRUE(send("09123456789"));
}

TEST_F(web_rules, a_strangers_requests_neither_replace_the_owners_code_nor_keep_the_owner_from_a_new_one) {
    const text_map number{{"mobile", "09123456789"}};
    const auto verify = [&](const std::string& code) {
        text_map fields = number;
        fields["code"] = code;
        return call(web_script::verify_phone_code, fields)["status"].flag();
    };
    ASSERT_TRUE(call(web_script::send_phone_code, number)["status"].flag());
    // The code has to be read now: after the stranger's request the outbox gives the stranger's
    // code for this number, which is what the next check relies on.
    const std::string code = code_sent_to("09123456789", config.outbox());
    EXPECT_TRUE(code_sent_from("127.0.0.2", *this, "09123456789"));
    // A code counts only for the requester that it was made for. The stranger's code fails from
    // the bench's address, while the owner's earlier one stays valid although a newer code was
    // sent.
    EXPECT_FALSE(verify(code_sent_to("09123456789", config.outbox()))) << "a code given to someone else";
    EXPECT_TRUE(verify(code));

    // Strangers on six more addresses use up what the inbox takes from requesters it does not know...
    int sent = 0;
    for (int address = 3; address < 10; ++address)
        for (int i = 0; i < 5; ++i)
            sent += code_sent_from("127.0.0." + std::to_string(address), *this, "09123456789");
    EXPECT_EQ(sent, 30 - 2);
    // ...but the owner, who proved the number from its own address, still gets one.
    ASSERT_TRUE(call(web_script::send_phone_code, number)["status"].flag());
    // The last check proved the number from this address, which takes the owner out of the shared
    // limit that is now used up.
    EXPECT_TRUE(verify(code_sent_to("09123456789", config.outbox())));
}

TEST_F(web_rules, an_ipv6_caller_counts_as_its_whole_network_in_the_hourly_limits) {
    // The bench calls from 127.0.0.1. Only because that address is listed as a proxy does the
    // server take the caller from the forwarded-for header, which lets one machine play many
    // networks.
    config.trusted_proxies = {"127.0.0.1"};
    start();
    const auto send_from = [&](const std::string& caller) {
        return call(web_script::send_phone_code, {{"mobile", "09123456789"}},
                    {{"X-Forwarded-For", caller}})["status"]
            .flag();
    };
    // A holder of a /64 has every address in it, so a new one earns it nothing.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(send_from("2001:db8:5:6::" + std::to_string(i + 1)), i < 5);
    // The neighbouring /64 is another caller and starts with a count of its own.
    EXPECT_TRUE(send_from("2001:db8:5:7::1"));
}

TEST_F(web_rules, an_owner_on_a_new_network_still_gets_a_code_and_strangers_on_many_get_a_bounded_number) {
    config.trusted_proxies = {"127.0.0.1"};
    // Up to three networks that have had no code yet may get one each after the shared 30 are
    // gone.
    config.code_networks_per_contact = 3;
    start();
    const auto send_from = [&](const std::string& caller) {
        return call(web_script::send_email_code, {{"email", "owner@example.org"}},
                    {{"X-Forwarded-For", caller}})["status"]
            .flag();
    };
    // Strangers in one network use up what the contact takes from those who never proved it, and that
    // network has had its codes.
    int sent = 0;
    for (int address = 1; address <= 7; ++address)
        for (int i = 0; i < 5; ++i)
            sent += send_from("10.0.0." + std::to_string(address));
    // Seven addresses try five times each, 35 in all, and the shared limit stops them at 30. None
    // of them reaches a limit of its own first, as five is what one address may have.
    EXPECT_EQ(sent, 30);
    EXPECT_FALSE(send_from("10.0.0.9"));
    // The owner, asking from a network of its own, still gets one; so do a few more networks, one code each
    // (an IPv6 caller's network is its /48), and then none.
    EXPECT_TRUE(send_from("10.0.1.1"));
    EXPECT_FALSE(send_from("10.0.1.2"));
    EXPECT_TRUE(send_from("2001:db8:1:2::1"));
    EXPECT_FALSE(send_from("2001:db8:1:3::1"));
    EXPECT_TRUE(send_from("10.0.2.1"));
    // The three extra networks are 10.0.1, the /48 of 2001:db8:1 and 10.0.2. This is the fourth,
    // so it is refused; an hour later the same address is served.
    EXPECT_FALSE(send_from("10.0.3.1"));
    now += 3600;
    EXPECT_TRUE(send_from("10.0.3.1"));
}

TEST_F(web_rules, the_sub_addresses_of_one_mailbox_share_what_strangers_may_send_to_it) {
    config.trusted_proxies = {"127.0.0.1"};
    start();
    const auto send = [&](const std::string& email, int address) {
        return call(web_script::send_email_code, {{"email", email}},
                    {{"X-Forwarded-For", "10.0.0." + std::to_string(address)}})["status"]
            .flag();
    };
    // Each stranger's sub-addresses count as the mailbox, for it and for all strangers together.
    int sent = 0;
    // Eight addresses with six tags each make 48 requests, all for different spellings. If each
    // spelling counted alone, all would pass; if only each address were limited, 40 would. Only a
    // count for the mailbox itself gives 30.
    for (int address = 1; address <= 8; ++address)
        for (int tag = 0; tag < 6; ++tag)
            sent += send("flooded+" + std::to_string(address) + "x" + std::to_string(tag) + "@example.org",
                         address);
    EXPECT_EQ(sent, 30);
    EXPECT_FALSE(send("flooded@example.org", 9));
    // The code still goes to the sub-address as it was written, and another mailbox is not held back.
    EXPECT_FALSE(code_sent_to("flooded+1x0@example.org", config.outbox()).empty());
    EXPECT_TRUE(send("other+1@example.org", 9));
    // Gmail does not count the dots of an address either, nor which of its two names the host goes by.
    sent = 0;
    for (int address = 1; address <= 8; ++address)
        for (int dot = 1; dot <= 6; ++dot) {
            std::string spelling = "dottedinboxofone";
            // The first dot goes between places 8 and 15, the second between 1 and 6, so the dots
            // never touch or stand at an end and all 48 spellings differ. With address 1 and dot 1
            // the result is "d.ottedin.boxofone".
            spelling.insert(7 + address, ".");
            spelling.insert(dot, ".");
            // Odd rounds use one host name and even rounds the other, with capitals, so dots, host
            // and case all have to be folded before the requests are counted.
            sent += send(spelling + (dot % 2 ? "@gmail.com" : "@GoogleMail.com"), address);
        }
    EXPECT_EQ(sent, 30);
    EXPECT_TRUE(send("d.ottedinboxofone@example.org", 9));
}

TEST_F(web_rules, an_sms_goes_through_the_gateway_and_a_dead_one_is_an_error) {
    // The gateway sits in an optional so that it can be shut down in the middle of the test while
    // the server keeps its address.
    std::optional<stand_in_service> gateway(std::in_place);
    config.sms = {.url = gateway->url, .authorization = "Bearer secret"};
    start();
    // The number is typed in Persian digits; the gateway must receive it in Latin ones, as the
    // check below shows.
    text_map fields{{"mobile", "۰۹۱۲۳۴۵۶۷۸۹"}};
    ASSERT_TRUE(call(web_script::send_phone_code, fields)["status"].flag());
    EXPECT_EQ(gateway->received["to"], "09123456789");
    EXPECT_EQ(gateway->received["Authorization"], "Bearer secret");
    // The code is the last word of the message, so it is taken from behind the last blank.
    fields["code"] = gateway->received["text"].substr(gateway->received["text"].rfind(' ') + 1);
    // Long enough that the 250 tries an hour that strangers have at one contact find one seldom.
    EXPECT_EQ(fields["code"].size(), 8u);
    EXPECT_TRUE(call(web_script::verify_phone_code, fields)["status"].flag());

    gateway.reset();
    EXPECT_FALSE(call(web_script::send_phone_code, fields)["status"].flag());
    // With a gateway configured, a failed delivery must not fall back to writing the code into the
    // outbox; the folder is never even made.
    EXPECT_FALSE(std::filesystem::exists(config.outbox()));
}

TEST_F(web_rules, a_providers_token_counts_once_and_only_if_it_is_for_this_game) {
    stand_in_service provider;
    config.provider = {"vantorix", provider.url, provider.url};
    config.provider_token_info_url = provider.url;
    start();
    // Each call sets what the provider will say about the token and then presents the same token
    // "t". A proof in the answer means that it was accepted.
    const auto proves = [&](const char* claims) {
        provider.answer = claims;
        return call(web_script::signup, {{"action", "verify_provider"}, {"token", "t"}})["proof"].is_text();
    };
    EXPECT_FALSE(proves(R"({"aud":"another game","email":"a@b.c","email_verified":true})"));
    // The claim arrives as the text "false", not as a JSON boolean. It has to be read by its
    // meaning; a check for mere presence would let the address through.
    EXPECT_FALSE(proves(R"({"aud":"vantorix","email":"a@b.c","email_verified":"false"})"));
    EXPECT_FALSE(proves("oops"));
    // The three refusals before did not use the token up: it is spent only when it is accepted, so
    // the same claims fail the next time.
    EXPECT_TRUE(proves(R"({"aud":"vantorix","email":"a@b.c","email_verified":"true"})"));
    EXPECT_FALSE(proves(R"({"aud":"vantorix","email":"a@b.c","email_verified":"true"})"));
    EXPECT_EQ(provider.received["id_token"], "t");
}

TEST_F(web_rules, downloads_are_served_in_ranges) {
    // Every character equals its own offset, so a served piece shows directly which bytes were
    // sent.
    std::ofstream(config.downloads() / "main.74.obb") << "0123456789";
    const auto get = [&](const std::string& target, const std::string& range = "") {
        loopback_socket socket;
        socket.connect_to(running->web_port());
        const std::string answer =
            socket.exchange("GET " + target + " HTTP/1.1\r\n" +
                            (range.empty() ? "" : "Range: bytes=" + range + "\r\n") + "\r\n");
        // "HTTP/1.1 " takes nine characters, so the four after it are the status and a blank. "206
        // " and the body then join into a text such as "206 23".
        return answer.substr(9, 4) + answer.substr(answer.find("\r\n\r\n") + 4);
    };
    // Both ends of a range are included, an end past the file is cut to its last byte, and "-3"
    // means the last three bytes. A range that starts at offset 10 of a ten-byte file has nothing
    // to give, hence 416. Two ranges at once are answered with the whole file.
    const std::pair<const char*, const char*> ranges[] = {{"", "200 0123456789"},
                                                          {"4-", "206 456789"},
                                                          {"2-3", "206 23"},
                                                          {"8-99", "206 89"},
                                                          {"-3", "206 789"},
                                                          {"10-", "416 "},
                                                          {"0-1,90-99", "200 0123456789"}};
    for (const auto& [range, expected] : ranges)
        EXPECT_EQ(get("/dl/main.74.obb", range), expected) << range;
    // The script answers with the file's size, 10. The ranges asked for lie beyond these two
    // characters, so the answer stays whole only if ranges are left out of account for scripts.
    EXPECT_EQ(get("/chk_file.php?filename=main.74.obb", "5-6,70-80"), "200 10");
    EXPECT_EQ(get("/chk_file.php?filename=other.obb"), "200 select file");
}

TEST_F(web_rules, reports_reach_the_operator) {
    const test_player player = guest("sara");
    EXPECT_EQ(call_as(player, web_script::report, {{"usernameplayer", player.id}, {"players", "**p1"}}).body,
              "updated");
    EXPECT_EQ(
        call(web_script::error_log, {{"logString", "boom"}, {"stackTrace", std::string(20000, 'x')}}).status,
        200);
    operator_desk desk(running->database());
    EXPECT_THAT(desk.reports(storage::report_kind::player, 5),
                testing::AllOf(HasSubstr(player.id), HasSubstr("**p1")));
    EXPECT_THAT(desk.reports(storage::report_kind::error, 5), HasSubstr("boom"));

    // An error's upload keeps a bounded start of each field, however its letters are escaped when stored.
    std::string persian;
    for (int i = 0; i < 2000; ++i)
        persian += "س";
    // The fields are chosen to grow when stored: a control character may take six characters as a
    // JSON escape, a quote takes two, and each Persian letter is already two bytes. A limit on the
    // plain length alone would miss this.
    call(web_script::error_log, {{"logString", "boom\"" + std::string(2000, '\x01')},
                                 {"stackTrace", persian + std::string(2000, '"')},
                                 {"deviceModel", std::string(2000, '\n')},
                                 {"appVersion", std::string(2000, 'v')}});
    const auto stored = running->database().read(
        [](storage::transaction& t) { return storage::latest_reports(t, storage::report_kind::error, 1); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_LE(stored[0].body.size(), 4500u);
    // The shortened body must still parse, so no cut may fall inside an escape or between the two
    // bytes of a Persian letter.
    const auto error = json_value::parse(stored[0].body);
    ASSERT_TRUE(error);
    EXPECT_THAT((*error)["logString"].text(), testing::StartsWith("boom\"\x01"));
    EXPECT_THAT((*error)["stackTrace"].text(), testing::StartsWith("سس"));
    EXPECT_EQ((*error)["appVersion"].text(), std::string(32, 'v'));

    // What strangers wrote reaches the operator's terminal whole, and drives nothing there.
    const std::string driving = "\u009b2J\u009d52;c;eA==\u009c\u202egnp.exe\x7f\x1b[2J";
    call_as(player, web_script::report, {{"usernameplayer", player.id}, {"report_details", driving}});
    // The text drives a terminal by both the ESC sequences and their one-character forms such as
    // U+009B, and turns the writing direction. The added byte 0xff is not UTF-8 and is expected
    // back as the replacement character.
    call(web_script::error_log, {{"logString", driving + "\xff"}});
    for (const auto kind : {storage::report_kind::player, storage::report_kind::error}) {
        const std::string printed = desk.reports(kind, 1);
        for (const std::string_view control : {"\x1b", "\x7f", "\u009b", "\u009d", "\u202e", "\xff"})
            EXPECT_THAT(printed, Not(HasSubstr(std::string(control)))) << printed;
        // The body is the last column of the printed line. JSON cannot hold a raw tab, so the last
        // tab printed must be the one in front of it.
        const auto body = json_value::parse(printed.substr(printed.rfind('\t') + 1));
        ASSERT_TRUE(body) << printed;
        // Parsing the printed body gives back all that was written: the dangerous characters were
        // escaped for the terminal and not dropped.
        EXPECT_EQ((*body)[kind == storage::report_kind::player ? "report_details" : "logString"].text(),
                  kind == storage::report_kind::player ? driving : driving + "\ufffd");
    }
}

// One account's writes are limited, so that its flood takes nothing from other players; a game at its
// ordinary pace is never held back, and what the game repeats is booked once the account may write again.
TEST_F(web_rules, an_account_writes_a_minute_of_writes_at_once_and_then_one_a_second) {
    const test_player sara = guest("sara"), kaveh = guest("kaveh");
    const auto rename = [&](const test_player& who, int n) {
        const web_answer answer =
            operation(who, web_operation::rename, {{"displayname", "n" + std::to_string(n)}});
        return std::to_string(answer.status) + " " + answer.body;
    };
    for (int n = 0; n < 60; ++n)
        ASSERT_EQ(rename(sara, n), "200 updated") << n;
    // Sixty writes went through with the clock standing still, so the 61st finds nothing left. It
    // gets the word that the game already answers by repeating its report.
    EXPECT_EQ(rename(sara, 60), "503 not yet");
    // Every script that writes counts, and refuses alike.
    const web_answer refused[] = {
        report(sara, match_start, "m"),
        call_as(sara, web_script::report, {{"usernameplayer", sara.id}, {"report_details", "d"}}),
        call_as(sara, web_script::friends,
                {{"action", "add_friend"}, {"player_username", sara.id}, {"friend_username", kaveh.id}}),
        call_as(sara, web_script::battle_pass,
                {{"action", "claim"}, {"username", sara.id}, {"item_key", "s2_01"}}),
        call_as(sara, web_script::signup, {{"action", "add_email_to_acount"}, {"phone", sara.id}})};
    for (const web_answer& each : refused)
        EXPECT_EQ(std::to_string(each.status) + " " + each.body, "503 not yet");
    // Reads are not limited, nor are other accounts; a stranger who names the account without its sign-in
    // uses none of its writes.
    EXPECT_EQ(operation(sara, player_record)["displayname"].text(), "n59");
    EXPECT_EQ(rename(kaveh, 0), "200 updated");
    EXPECT_EQ(operation({sara.id, kaveh.token}, web_operation::rename, {{"displayname", "x"}}).status, 403);

    // One more each second, and the game's repeated report is then booked.
    now += 1;
    EXPECT_EQ(report(sara, match_start, "m").body, "start");
    // The second that passed earned one write, and the match start just spent it.
    EXPECT_EQ(rename(sara, 61), "503 not yet");
    // Two seconds earn two writes. The loss needs one, and it belongs to the start that was
    // refused at first and booked on its repeat.
    now += 2;
    EXPECT_EQ(report(sara, match_lost, "m").body, "updated");
    EXPECT_EQ(record(sara, "loosecount"), 1);
    // A whole minute later, a minute's writes again.
    now += 60;
    // The names go on from 100, so every rename asks for a name that this account has not had
    // before.
    for (int n = 0; n < 60; ++n)
        ASSERT_EQ(rename(sara, 100 + n), "200 updated") << n;

    // 0 turns the limit off.
    config.writes_per_account_minute = 0;
    running.reset();
    start();
    // A hundred writes with no time between them are more than the sixty allowed before, so they
    // pass only with the limit off.
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(rename(sara, 200 + n), "200 updated") << n;
}

} // namespace
} // namespace vx
