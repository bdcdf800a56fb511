/*
 * Tests what the server keeps in its database, both through the functions that take a transaction
 * and through account_directory and operator_desk, which work on the same database. The fixture
 * opens an empty database for each test, and the tests then work inside db.write or db.read, which
 * run a lambda on a transaction and hand back its result. Most functions take the present moment
 * as an argument, in seconds, so a test of expiry names a later moment instead of waiting. Tokens
 * that account_directory is to accept are issued at config.clock() instead, because authenticate
 * is not given a time.
 */
#include "protocol/game_pass.h"
#include "server/account_directory.h"
#include "server/operator_desk.h"
#include "server/storage/allies.h"
#include "server/storage/credentials.h"
#include "server/storage/operations.h"
#include "server/storage/secrets.h"
#include "server/storage/test_database.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace vx::storage {
namespace {

using testing::ElementsAre;

struct storage_test : testing::Test {
    account add(const std::string& name) {
        // Every account made here has the device name "device", which the test of banned devices
        // relies on.
        return db.write([&](transaction& t) { return create_account(t, name, "device", 1000); });
    }

    // The order of these three members matters: config is built from the folder's path and db from
    // config, and members are initialised in the order of their declaration. They go in reverse,
    // so the database is closed before its folder is given up.
    scratch_folder folder;
    server_config config = with_key(config_with_empty_database(folder.path));
    database db{config.database_location()};

    // Takes the config by value and is static, since it runs while the member config is still
    // being initialised.
    static server_config with_key(server_config config) {
        config.key = "the server's own key, which no database holds";
        return config;
    }
};

TEST_F(storage_test, keeps_awkward_text_and_large_numbers_across_a_reopening) {
    account written = add("x");
    // Text that would break a statement if it were pasted into it: a quote that ends a literal, a
    // comment mark, two kinds of placeholder, a backslash and letters outside ASCII.
    written.displayname = "سارا'); drop table accounts; -- :p0 ? \\ \"";
    written.xp = 2'000'000'000;
    // Does not fit in 32 bits, whose largest unsigned value is 4,294,967,295, so a narrower column
    // or conversion would show here.
    written.last_online = 5'000'000'000;
    db.write([&](transaction& t) { save_account(t, written); });

    // Reads through a second database object, so the values come from what was stored and not from
    // anything that db holds.
    const auto read = database(config.database_location()).read([&](transaction& t) {
        return account_by_username(t, written.username);
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->displayname, written.displayname);
    EXPECT_EQ(read->xp, written.xp);
    EXPECT_EQ(read->last_online, written.last_online);
    EXPECT_TRUE(read->is_guest());
}

TEST_F(storage_test, the_server_key_is_closed_to_others_from_its_first_moment_and_kept) {
    namespace fs = std::filesystem;
    const std::string file = (folder.path / "server.key").string();
    // A draft that a start which failed halfway left open to everyone, and that somebody holds open.
    std::ofstream(file + ".new") << "seen by others\n";
    fs::permissions(file + ".new", fs::perms::all);
    // Opened before the key is made, so it stays with this very file even when the name is removed
    // or given to another.
    std::ifstream watcher(file + ".new");
    // With no mask, the permissions found below are those that server_key_from asks for itself. A
    // mask of 077 would turn a careless 0666 into 0600 and hide the mistake.
    const mode_t was = ::umask(0);
    const std::string key = server_key_from(file);
    ::umask(was);
    std::string seen;
    std::getline(watcher, seen);
    // Had the key been written into the old draft, whoever held it open could read it here.
    EXPECT_EQ(seen, "seen by others");

    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(file + ".new"));
    EXPECT_EQ(key.size(), 64U);
    // The second call finds the file and returns its key; a fresh key would make all that was
    // hashed with the old one useless.
    EXPECT_EQ(server_key_from(file), key);
}

TEST_F(storage_test, a_failed_write_leaves_nothing_and_names_no_value) {
    account first = add("first"), second = add("second");
    first.email = second.email = "same@example.org";
    try {
        // Both accounts are saved in one transaction. The second breaks the rule that an address
        // belongs to one account, and the exception that leaves the lambda must undo the first
        // save too, which the read at the end checks.
        db.write([&](transaction& t) {
            save_account(t, first);
            save_account(t, second);
        });
        ADD_FAILURE() << "two accounts took one address";
    } catch (const std::runtime_error& error) {
        // Databases like to quote the offending value in their errors, and such a message may end
        // up in a log, so the address must not be in it.
        EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("same@")));
    }
    EXPECT_FALSE(
        db.read([&](transaction& t) { return account_by_contact(t, contact_kind::email, first.email); }));
}

TEST_F(storage_test, writers_of_two_servers_take_turns) {
    const int uid = add("shared").uid;
    database other(config.database_location());
    {
        // The threads join when this vector goes at the end of the block, so the count below is
        // read after the last write.
        std::vector<std::jthread> writers;
        for (database* each : {&db, &db, &other, &other})
            writers.emplace_back([each, uid] {
                for (int i = 0; i < 15; ++i)
                    each->write([&](transaction& t) {
                        // The account is read inside the write transaction. If two writers could
                        // both read 7, both would save 8 and one step would be lost; taking turns,
                        // 4 writers of 15 steps each reach 60.
                        account changed = *account_by_uid(t, uid);
                        ++changed.xp;
                        save_account(t, changed);
                    });
            });
    }
    EXPECT_EQ(db.read([&](transaction& t) { return account_by_uid(t, uid)->xp; }), 60);
}

TEST_F(storage_test, goes_on_after_postgresql_has_dropped_its_connections) {
    if (config.postgresql.empty())
        GTEST_SKIP() << "SQLite has no connections to lose";
    // Uses a connection of its own and spares it by its pid. The 5000 lets the call wait up to
    // five seconds for each backend to end, so db's connections are really gone before the next
    // write.
    database(config.postgresql).read([](transaction& t) {
        t.column<std::string>("select pg_terminate_backend(pid, 5000) from pg_stat_activity "
                              "where pid <> pg_backend_pid() and backend_type = 'client backend'");
    });
    EXPECT_EQ(add("after").uid, 1);
}

TEST_F(storage_test, refuses_the_database_of_a_newer_server) {
    db.write([](transaction& t) { t.execute("update schema_version set steps = steps + 1"); });
    // The check is made on opening: db, opened before the change, still writes on the next line.
    EXPECT_THROW(database{config.database_location()}, std::runtime_error);
    db.write([](transaction& t) { t.execute("update schema_version set steps = steps - 1"); });
}

TEST_F(storage_test, codes_and_proofs_run_out_and_only_hashes_are_kept) {
    const int uid = add("player").uid;
    db.write([&](transaction& t) {
        const std::string& key = config.key;
        std::string code = issue_code(t, key, "a@b", "owner", 0);
        // The verdict none means that there is no live code for this address and requester, and
        // wrong that there is one but it does not match.
        EXPECT_EQ(try_code(t, key, "other@b", code, "owner", 0), code_verdict::none);
        // The end is exclusive: at exactly the lifetime the code is already over.
        EXPECT_EQ(try_code(t, key, "a@b", code, "owner", code_lifetime_minutes * 60), code_verdict::none);
        // The hash is keyed: without the server's key, a copy of the database tells nothing of the code.
        EXPECT_EQ(try_code(t, "another server's key", "a@b", code, "owner", 0), code_verdict::wrong);
        // A code is its requester's alone: a stranger's request and guesses leave the owner's code good.
        const std::string strangers = issue_code(t, key, "a@b", "stranger", 0);
        // Uses up all the stranger's tries, after which even the stranger's right code gives none.
        for (int i = 0; i < code_tries_per_requester; ++i)
            EXPECT_EQ(try_code(t, key, "a@b", "wrong", "stranger", 0), code_verdict::wrong);
        EXPECT_EQ(try_code(t, key, "a@b", strangers, "stranger", 0), code_verdict::none);
        EXPECT_EQ(try_code(t, key, "a@b", code, "stranger", 0), code_verdict::none);
        // A requester becomes known for an address by giving the right code, not by asking for
        // one; hence false here and true just after.
        EXPECT_FALSE(requester_is_known(t, "a@b", "owner", 0));
        EXPECT_EQ(try_code(t, key, "a@b", code, "owner", 0), code_verdict::right);
        EXPECT_TRUE(requester_is_known(t, "a@b", "owner", 0));
        EXPECT_FALSE(requester_is_known(t, "a@b", "stranger", 0));
        EXPECT_FALSE(requester_is_known(t, "a@b", "owner", known_requester_days * 24 * 3600));
        // A new request replaces the requester's code, and its own wrong tries spend it.
        const std::string replaced = issue_code(t, key, "a@b", "owner", 0);
        code = issue_code(t, key, "a@b", "owner", 0);
        // Two codes may be equal by chance, and then the replaced one is also the right one and is
        // spent by this try. Either way the last check of this group finds none.
        EXPECT_EQ(try_code(t, key, "a@b", replaced, "owner", 0),
                  replaced == code ? code_verdict::right : code_verdict::wrong);
        // Starts at 1 because the try above was the first: with a limit of n, these n - 1 make it
        // full.
        for (int i = 1; i < code_tries_per_requester; ++i)
            try_code(t, key, "a@b", "wrong", "owner", 0);
        EXPECT_EQ(try_code(t, key, "a@b", code, "owner", 0), code_verdict::none);

        code = issue_code(t, key, "a@b", "owner", 0);
        const std::string proof = issue_proof(t, "a@b", 0), token = issue_token(t, key, uid, 0);
        EXPECT_THAT(t.column<std::string>("select hash from codes union select hash from proofs union "
                                          "select hash from tokens"),
                    testing::Each(testing::Not(testing::AnyOf(code, proof, token))));
        // A right answer spends the code, so the same code a second time gives none.
        EXPECT_EQ(try_code(t, key, "a@b", code, "owner", 1), code_verdict::right);
        EXPECT_EQ(try_code(t, key, "a@b", code, "owner", 1), code_verdict::none);

        // Issued at 0, the proof holds at 60 for its own address and no longer at 3600.
        EXPECT_TRUE(proof_holds(t, proof, "a@b", 60));
        EXPECT_FALSE(proof_holds(t, proof, "other@b", 60));
        EXPECT_FALSE(proof_holds(t, proof, "a@b", 3600));
    });
}

TEST_F(storage_test, an_allowance_is_used_up_and_renews) {
    db.write([](transaction& t) {
        std::vector<bool> granted;
        // Two uses are allowed per 100 seconds: those at 0 and 1 are granted, those at 2 and 99
        // refused. At 100 one is granted again, so the refused tries have not put the renewal off.
        for (const timestamp now : {0, 1, 2, 99, 100})
            granted.push_back(use_allowance(t, "deed", 2, 100, now));
        EXPECT_THAT(granted, ElementsAre(true, true, false, false, true));
    });
}

TEST_F(storage_test, the_server_list_holds_those_that_still_announce_themselves) {
    db.write([](transaction& t) {
        announce_game_server(t, {"10.0.0.3", 8888, "crashed"}, 0);
        announce_game_server(t, {"10.0.0.2", 1111, "west"}, 990);
        announce_game_server(t, {"10.0.0.2", 2222, "west"}, 1000);
        announce_game_server(t, {"10.0.0.1", 8888, "east"}, 1000);
        EXPECT_THAT(live_game_servers(t, 1000), ElementsAre(testing::Field(&game_server::name, "east"),
                                                            testing::Field(&game_server::port, 2222)));
    });
}

// What the game server admitted a connection with, which its pass is bound to.
constexpr std::uint32_t cookie = 0x5eed;

TEST_F(storage_test, the_game_server_sees_passes_bans_clans_allies_and_history) {
    const account sara = add("sara"), omid = add("omid");
    const std::string token = db.write([&](transaction& t) {
        add_ally_request(t, omid.uid, sara.uid, 0);
        return issue_token(t, config.key, sara.uid, config.clock());
    });
    std::int64_t counter = 0;
    // Each call counts up, so each pass is new, and all are made from Sara's token, whatever name
    // they are for.
    const auto pass = [&](const std::string& who) {
        return game_pass(game_key_of(token), who, ++counter, cookie);
    };
    account_directory accounts(config, db, "{}");
    operator_desk desk(db);
    desk.form_clan("شاهین", sara.invite_code);
    desk.ban(sara.username, ban_scope::chat, "");

    // A pass made from Sara's token does not open Omid's account, and on the next line the bare
    // token is no pass.
    EXPECT_FALSE(accounts.authenticate(omid.username, pass(omid.username), cookie));
    EXPECT_FALSE(accounts.authenticate(sara.username, token, cookie));
    const std::string heard = pass(sara.username);
    // Shown first on another connection, which the game server admitted with another cookie, it proves
    // nothing, and it is still good for its own.
    EXPECT_FALSE(accounts.authenticate(sara.username, heard, cookie + 1));
    const auto admitted = accounts.authenticate(sara.username, heard, cookie);
    ASSERT_TRUE(admitted);
    EXPECT_FALSE(accounts.authenticate(sara.username, heard, cookie));
    // Sara has not shown a pass with counter 1 before, since that number went into the one for
    // Omid. It is refused because her last admitted pass had 2, and the counter must grow.
    EXPECT_FALSE(accounts.authenticate(sara.username, game_pass(game_key_of(token), sara.username, 1, cookie),
                                       cookie));
    EXPECT_EQ(admitted->profile.player.clan_name, "شاهین");
    EXPECT_TRUE(admitted->profile.chat_banned && !admitted->profile.voice_banned);
    EXPECT_TRUE(accounts.recheck(sara.username, admitted->sign_in));
    EXPECT_FALSE(accounts.recheck(omid.username, admitted->sign_in));

    EXPECT_EQ(accounts.ally_requests_to(sara.username).size(), 1u);
    // The request went from Omid to Sara, so it is hers to accept and not his.
    EXPECT_FALSE(accounts.accept_ally(omid.username, sara.username));
    // This byte is not valid UTF-8, and the call must answer false rather than throw.
    EXPECT_FALSE(accounts.accept_ally(sara.username, "\xff"));
    EXPECT_TRUE(accounts.accept_ally(sara.username, omid.username));
    EXPECT_THAT(accounts.allies_of(omid.username), ElementsAre(sara.username));

    for (const char* id : {"first", "second", "third"})
        accounts.save_match({.room_id = id, .players = {{.username = sara.username}}});
    // Newest first, and cut to the two that were asked for.
    EXPECT_THAT(accounts.recent_matches(sara.username, 2),
                ElementsAre(testing::Field(&room_model::room_id, "third"),
                            testing::Field(&room_model::room_id, "second")));
    EXPECT_TRUE(accounts.recent_matches(omid.username, 2).empty());

    desk.ban(sara.username, ban_scope::game, "تقلب");
    // Her own game learns why; a stranger's wrong pass learns nothing of the ban.
    bool banned = false;
    EXPECT_FALSE(accounts.authenticate(sara.username, "1.00", cookie, &banned));
    EXPECT_FALSE(banned);
    EXPECT_FALSE(accounts.authenticate(sara.username, pass(sara.username), cookie, &banned));
    EXPECT_TRUE(banned);
    // A ban from the game also ends the sign-in that was admitted before it, so a recheck catches
    // a player who is already connected.
    EXPECT_FALSE(accounts.recheck(sara.username, admitted->sign_in));
    desk.pardon(sara.username);
    EXPECT_TRUE(accounts.authenticate(sara.username, pass(sara.username), cookie));

    // With a new key of the server, the sign-in is good again once the game has started with its token.
    config.key = "a new key";
    // The directory sees the change made to the config it was built with. The stored hash was made
    // with the old key, so the token is no longer found.
    EXPECT_FALSE(accounts.authenticate(sara.username, pass(sara.username), cookie));
    db.write([&](transaction& t) { renew_token(t, config.key, token, "", config.clock()); });
    EXPECT_TRUE(accounts.authenticate(sara.username, pass(sara.username), cookie));
}

TEST_F(storage_test, a_ban_covers_the_devices_of_the_account) {
    const account cheat = add("cheat"); // made on "device"
    const account other = db.write([&](transaction& t) { return create_account(t, "other", "phone 2", 0); });
    const std::string token = db.write([&](transaction& t) {
        std::string made = issue_token(t, config.key, other.uid, config.clock());
        // The account was made on "phone 2", and this start ties it to "device" as well, which is
        // how the ban on the other account reaches it.
        renew_token(t, config.key, made, "device",
                    config.clock()); // it started the game on the cheat's device
        return made;
    });
    account_directory accounts(config, db, "{}");
    EXPECT_TRUE(accounts.authenticate(other.username,
                                      game_pass(game_key_of(token), other.username, 1, cookie), cookie));

    operator_desk(db).ban(cheat.username, ban_scope::game, "");
    db.read([&](transaction& t) {
        EXPECT_TRUE(device_is_banned(t, "device"));
        EXPECT_FALSE(device_is_banned(t, "phone 2"));
        EXPECT_FALSE(device_is_banned(t, ""));
    });
    bool banned = false;
    EXPECT_FALSE(accounts.authenticate(
        other.username, game_pass(game_key_of(token), other.username, 2, cookie), cookie, &banned));
    EXPECT_TRUE(banned);
    operator_desk(db).pardon(cheat.username);
    // The counter goes on to 3, so the result does not depend on whether the refused pass with 2
    // was spent.
    EXPECT_TRUE(accounts.authenticate(other.username,
                                      game_pass(game_key_of(token), other.username, 3, cookie), cookie));
}

TEST_F(storage_test, a_token_lives_while_the_game_starts_with_it) {
    const int uid = add("player").uid;
    constexpr timestamp day = 24 * 3600, lifetime = token_lifetime_days * day;
    db.write([&](transaction& t) {
        const std::string kept = issue_token(t, config.key, uid, 0),
                          left = issue_token(t, config.key, uid, 0);
        // Renews one day before each end. The last renewal falls after 3 lifetimes and before 4,
        // so the token still lives at 4 and is over by 6.
        for (timestamp now = lifetime - day; now < 4 * lifetime; now += lifetime - day)
            renew_token(t, config.key, kept, "device", now);
        EXPECT_TRUE(account_by_token(t, kept, 4 * lifetime));
        EXPECT_TRUE(account_by_token(t, left, lifetime - 1));
        EXPECT_FALSE(account_by_token(t, left, lifetime));
        // Once gone, it comes back for nobody.
        renew_token(t, config.key, left, "device", lifetime + 1);
        EXPECT_FALSE(account_by_token(t, left, lifetime + 1));
        EXPECT_FALSE(account_by_token(t, kept, 6 * lifetime));
    });
}

// A full table drops the oldest report of the author who holds the most, so many authors who each send as
// often as they may cannot push out the one report of another.
TEST_F(storage_test, a_full_table_of_reports_drops_those_of_the_author_who_holds_the_most) {
    const auto add_report_by = [&](const std::string& author, timestamp at) {
        db.write([&](transaction& t) { add_report(t, report_kind::player, {at, author, "{}"}, 40); });
    };
    add_report_by("genuine", 1);
    for (int round = 0; round < 10; ++round)
        for (int flooder = 0; flooder < 34; ++flooder)
            add_report_by("flooder" + std::to_string(flooder), 2 + round);
    const auto kept = db.read([&](transaction& t) { return latest_reports(t, report_kind::player, 1000); });
    ASSERT_EQ(kept.size(), 40u);
    // The list runs from newest to oldest, so the report made at 1 stands last.
    EXPECT_EQ(kept.back().author, "genuine");
    // Each flooder keeps its newest, and none more than two.
    std::map<std::string, int> held;
    // The 39 places beside the genuine report are shared by 34 flooders: five hold two, and the
    // others one.
    for (const report& each : kept)
        EXPECT_LE(++held[each.author], 2) << each.author;
    EXPECT_EQ(held.size(), 35u);
    // The tenth round has the number 9 and so the time 2 + 9 = 11.
    EXPECT_EQ(kept.front().created_at, 11);
    // Other kinds are counted apart.
    db.write([&](transaction& t) { add_report(t, report_kind::error, {1, "", "{}"}, 40); });
    // If the kinds shared one limit of 40, the error report would have pushed out one of these.
    EXPECT_EQ(db.read([&](transaction& t) { return latest_reports(t, report_kind::player, 1000); }).size(),
              40u);
}

} // namespace
} // namespace vx::storage
