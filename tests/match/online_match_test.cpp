// Online matches from the search to the result, over good and bad connections.

#include <set>

#include "engine/log.h"
#include "match/referee.h"
#include "support/battle.h"
#include "support/online_bench.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::Field;

auto ended_with(result_code code) {
    return ElementsAre(Field(&verdict::code, code));
}

struct online_duel : testing::Test, trackable {
    void SetUp() override {
        ASSERT_TRUE(bench.start_ranked_match());
        build();
    }
    void build() {
        home_a = a.place_headquarters();
        home_b = b.place_headquarters();
        bench.run_for(1s);
    }

    online_bench bench{test_content()};
    online_bench::player &a = bench.add("a"), &b = bench.add("b");
    std::string home_a, home_b;
};

TEST_F(online_duel, players_agree_on_the_result_and_play_again) {
    for (auto [winner, loser] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        for (auto* each : {&a, &b})
            EXPECT_EQ(each->rules().all_objs.buildings().size(), 2u);
        const std::string team = (*winner)->match.team_tag;
        loser->rules().sv.sv_send_explode_obj({loser == &a ? home_a : home_b, winner->name});
        bench.run_for(20s);
        EXPECT_THAT(std::exchange(winner->results, {}), ended_with(result_code::victory));
        EXPECT_THAT(std::exchange(loser->results, {}), ended_with(result_code::defeat));
        EXPECT_EQ(bench.accounts.matches.back().winner, team);

        a->return_to_menu();
        b->return_to_menu();
        bench.run_for(3s);
        ASSERT_TRUE(bench.start_ranked_match());
        build();
    }

    bool shown = false;
    a->results.on_history.subscribe(*this, [&] { shown = true; });
    for (int twice = 0; twice < 2; ++twice)
        a->results.send_reqmatch_result();
    bench.run_for(1s);
    EXPECT_TRUE(shown);
    EXPECT_EQ(a->results.listmatch.size(), 2u);
}

TEST_F(online_duel, the_clock_is_the_servers) {
    bench.run_for(10s);
    const int before = a->referee()->nm_sec_remain;
    EXPECT_NEAR(before, 1800 - 14, 2);
    a.home.run_for(5s); // only this device's time passes
    EXPECT_NEAR(a->referee()->nm_sec_remain, before, 1);
}

// Both lose the server for 15 s and go on playing: what went into the dead link before they knew, and what
// they gave once they did, arrives once on both copies, and in the same order.
TEST_F(online_duel, after_a_cut_every_command_arrives_once_on_both_copies) {
    std::map<std::string, std::vector<int>> arrived;
    for (auto* each : {&a, &b})
        (*each)->relay.on_card.subscribe(
            *this, [&, each](const strct_card& card) { arrived[each->name].push_back(card.nm_aircraft); });
    std::vector<int> sent;
    b.network.echoes = a.network.cut = b.network.cut = true;
    for (int second = 0; second < 15; ++second) {
        for (auto* each : {&a, &b}) {
            const int marker = sent.emplace_back(int(sent.size()));
            EXPECT_TRUE(
                each->rules().send_card({.owner = each->name, .uid_base = "gone", .nm_aircraft = marker}));
        }
        if (second == 12) {
            EXPECT_TRUE(a->net_warning() && b->net_warning());
            const auto& item =
                *b.rules().items.faction(b->match.nm_country)->building(building_role::production);
            EXPECT_TRUE(b.rules().send_placement(item, "b", {b.rules().flag_of("b") + vec3(-14, 0, 0)}));
        }
        bench.run_for(1s);
    }

    a.network.cut = b.network.cut = false;
    bench.run_for(10s);
    EXPECT_FALSE(a->net_warning() || b->net_warning());
    EXPECT_THAT(arrived["a"], testing::UnorderedElementsAreArray(sent));
    EXPECT_EQ(arrived["b"], arrived["a"]);
    for (auto* each : {&a, &b})
        EXPECT_EQ(each->rules().all_objs.buildings().size(), 3u);
    EXPECT_EQ(b->relay.outbox.waiting(), 0u);
    EXPECT_EQ(b->connection.nm_dc, 1);
    EXPECT_TRUE(a.results.empty() && b.results.empty());
}

// The server had the card, and its copy back was lost: sent again after the cut, it would be carried out
// twice.
TEST_F(online_duel, a_command_that_reached_the_server_before_a_cut_is_not_sent_again) {
    int on_a = 0, on_b = 0;
    a->relay.on_card.subscribe(*this, [&](const strct_card&) { ++on_a; });
    b->relay.on_card.subscribe(*this, [&](const strct_card&) { ++on_b; });
    b.network.loses = std::uint16_t(ServerToClientId::recive_data_card);
    EXPECT_TRUE(b.rules().send_card({.owner = "b", .uid_base = "gone"}));
    bench.run_for(1s);
    ASSERT_EQ(on_a, 1);
    EXPECT_EQ(on_b, 0);

    b.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return b->net_warning(); }));
    b.network.loses = 0;
    b.network.cut = false;
    bench.run_for(5s);
    EXPECT_EQ(on_a, 1);
    EXPECT_EQ(on_b, 1);
    EXPECT_EQ(b->relay.outbox.waiting(), 0u);
}

// The blow that ends the match is struck while one of the two, either, is cut off: once the cut is over, both
// copies end it alike, and the server books the winner.
TEST_F(online_duel, a_match_that_ends_during_a_cut_ends_alike_on_both_copies) {
    for (const bool winner_cut : {false, true}) {
        online_bench::player& cut = winner_cut ? a : b;
        cut.network.cut = true;
        ASSERT_TRUE(bench.run_until([&] { return cut->net_warning(); }));
        b.rules().sv.sv_send_explode_obj({home_b, "a"});
        bench.run_for(3s);
        cut.network.cut = false;
        bench.run_for(20s);
        EXPECT_THAT(std::exchange(a.results, {}), ended_with(result_code::victory)) << winner_cut;
        EXPECT_THAT(std::exchange(b.results, {}), ended_with(result_code::defeat)) << winner_cut;
        EXPECT_EQ(bench.accounts.matches.back().winner, a->match.team_tag);

        a->return_to_menu();
        b->return_to_menu();
        bench.run_for(3s);
        ASSERT_TRUE(bench.start_ranked_match());
        build();
    }
    EXPECT_EQ(bench.accounts.matches.size(), 2u);
}

// Two cards alike, one of which reached the server before the cut and one of which went into the dead link:
// each is carried out once, though their copies cannot be told apart.
TEST_F(online_duel, cards_alike_across_a_cut_are_each_carried_out_once) {
    int on_a = 0, on_b = 0;
    a->relay.on_card.subscribe(*this, [&](const strct_card&) { ++on_a; });
    b->relay.on_card.subscribe(*this, [&](const strct_card&) { ++on_b; });
    b.network.loses = std::uint16_t(ServerToClientId::recive_data_card);
    EXPECT_TRUE(b.rules().send_card({.owner = "b", .uid_base = "same"}));
    bench.run_for(1s);
    b.network.cut = true;
    EXPECT_TRUE(b.rules().send_card({.owner = "b", .uid_base = "same"}));
    ASSERT_TRUE(bench.run_until([&] { return b->net_warning(); }));
    EXPECT_EQ(on_a, 1);
    b.network.loses = 0;
    b.network.cut = false;
    bench.run_for(5s);
    EXPECT_EQ(on_a, 2);
    EXPECT_EQ(on_b, 2);
    EXPECT_EQ(b->relay.outbox.waiting(), 0u);
}

// A short outage is met with another attempt of the same client, a long one with a new client.
TEST_F(online_duel, only_a_long_outage_makes_a_new_client) {
    const auto outage = [&](seconds length) {
        b.network.cut = true;
        EXPECT_TRUE(bench.run_until([&] { return b->net_warning(); }));
        bench.run_for(length);
        b.network.cut = false;
        EXPECT_TRUE(bench.run_until([&] { return b->connection.registered; }));
    };
    outage(3s);
    EXPECT_EQ(b.network.clients_made, 1);
    outage(14s);
    EXPECT_EQ(b.network.clients_made, 2);

    bench.run_for(1s);
    EXPECT_FALSE(b->net_warning());
    EXPECT_TRUE(a.results.empty() && b.results.empty());
}

// A game registers as searching while its search has a room, the battle included, and no longer once it has
// left the battle; the server keeps the seat of a match it saw start all the same, so the result still
// counts.
TEST_F(online_duel, a_result_sent_from_the_menu_after_a_cut_ends_the_match_for_the_other) {
    b.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return b->net_warning(); }));
    b->end_match({result_code::victory});
    b->return_to_menu();
    bench.run_for(1s);
    b.network.cut = false;
    bench.run_for(15s);
    EXPECT_THAT(a.results, ended_with(result_code::defeat));
    EXPECT_EQ(bench.accounts.matches.back().winner, "team1");
    EXPECT_EQ(a.network.registered_searching.back(), true);
    EXPECT_EQ(b.network.registered_searching.back(), false);
}

// Seated in the room of an invitation that it accepted before the match, the player has lost its seat in the
// match: it leaves the battle for that room. While a battle loads, or after it ended, it leaves that room.
TEST_F(online_duel, an_invitation_that_comes_true_during_the_match_leaves_the_battle) {
    int left = 0;
    a->on_back_to_main.subscribe(*this, [&] { ++left; });
    const auto joined = [](const std::string& id) {
        return to_client::acceptinvite{to_client::invite_joined,
                                       {.room_id = id, .max_player = 2, .players = {{.username = "c"}, {}}}};
    };
    a.hear(joined("invited"));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(a->room.roomid, "invited");
    EXPECT_TRUE(a->room.connected_to_room);

    b->end_match({result_code::victory});
    bench.run_for(1s);
    b.network.sent.clear();
    b.hear(joined("later"));
    EXPECT_NE(b->room.roomid, "later");
    EXPECT_EQ(std::ranges::count(b.network.sent, std::uint16_t(ClientToServerId::leaveroom)), 1);
}

// Each side knows its connection's id from the server, puts it into what it says of itself, and notes when
// the other's connection goes; the match itself is left to the server's messages.
TEST_F(online_duel, the_connection_id_comes_from_the_server_and_a_room_mate_leaving_is_noted) {
    log_stream log;
    a.home.provide(log);
    std::vector<std::string> lines;
    log.on_line.subscribe(*this, [&](log_level, std::string_view line) { lines.emplace_back(line); });
    const std::uint16_t id_a = a->connection.mysvid, id_b = b->connection.mysvid;
    EXPECT_NE(id_a, id_b);
    EXPECT_EQ(a->room.local_player().conn_id, id_a);
    const auto& seats = a->match.room.players;
    ASSERT_NE(std::ranges::find(seats, id_b, &player_model::conn_id), seats.end());

    b.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return b->net_warning(); }));
    bench.run_for(6s);
    EXPECT_THAT(lines, testing::Contains("my enemy left with id" + std::to_string(id_b)));
    EXPECT_TRUE(a.results.empty());
}

TEST_F(online_duel, the_client_is_pumped_fifty_times_a_second_of_frames) {
    b.network.pumps = 0;
    b.home.advance(0.05f);
    EXPECT_EQ(b.network.pumps, 2);
    b.home.advance(0.005f);
    EXPECT_EQ(b.network.pumps, 2);
    b.home.advance(0.005f);
    EXPECT_EQ(b.network.pumps, 3);
}

TEST_F(online_duel, a_cut_for_good_loses_whatever_the_frame_rate_and_the_opponent_is_told) {
    b.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return b->net_warning(); }));
    for (int frame = 0; frame < 18 * 200; ++frame)
        b.home.advance(0.005f);
    EXPECT_TRUE(b.results.empty());

    bench.run_for(30s);
    EXPECT_THAT(b.results, ended_with(result_code::lost_connection));
    ASSERT_THAT(a.results, ended_with(result_code::victory));
    EXPECT_EQ(a.results[0].reason, "حریف بازی رو ترک کرد");

    b.network.cut = false;
    b->return_to_menu();
    EXPECT_TRUE(bench.run_until([&] { return b->connection.registered; }));
}

TEST_F(online_duel, leaving_gives_the_opponent_the_match) {
    a->end_match({result_code::left_match});
    bench.run_for(2s);
    EXPECT_THAT(b.results, ended_with(result_code::victory));
    ASSERT_EQ(bench.accounts.matches.size(), 1u);
    EXPECT_EQ(bench.accounts.matches[0].winner, "team1");
}

TEST_F(online_duel, the_leave_message_alone_gives_the_opponent_the_match) {
    a->results.send_leftmatch();
    bench.run_for(2s);
    EXPECT_THAT(b.results, ended_with(result_code::victory));
}

TEST_F(online_duel, a_leave_heard_during_a_cut_waits_for_the_connection) {
    b.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return !b->connection.connected_to_sv(); }));
    b.hear(to_client::left{"a", 777});
    bench.run_for(1s);
    EXPECT_TRUE(b.results.empty());
    EXPECT_TRUE(b->match.find_player("a")->leftroom);

    b.network.cut = false;
    ASSERT_TRUE(bench.run_until([&] { return !b.results.empty(); }));
    EXPECT_TRUE(b->connection.connected_to_sv());
    EXPECT_THAT(b.results, ended_with(result_code::victory));
}

// Zones earn nothing, so the server passes on no player's zone total: one as high as the goal would win the
// match. What the server itself tells is taken, unless an older total comes after a newer one.
TEST_F(online_duel, a_zone_total_comes_only_from_the_server_and_an_older_one_does_not_replace_it) {
    a.rules().sv.sv_send_data_pl_zone(a->match.mynetid, 30000);
    bench.run_for(1s);
    EXPECT_EQ(b->match.find_player(a->match.mynetid)->zone, 0);
    EXPECT_TRUE(a.results.empty() && b.results.empty());

    b.hear(to_client::pl_zone{b->room.roomid, {a->match.mynetid, 3, 2}});
    b.hear(to_client::pl_zone{b->room.roomid, {a->match.mynetid, 1, 1}});
    bench.run_for(1s);
    EXPECT_EQ(b->match.find_player(a->match.mynetid)->zone, 3);
}

// The server's numbers and the objects' ids start again with every match: what the last match handled
// must not drop this one's. The own numbers, made and pending, stay for the life of the app.
TEST_F(online_duel, a_new_match_takes_the_numbers_that_the_last_one_handled_and_keeps_the_own_ones) {
    const std::optional<int> own = a->delivery.create_unit_count_must_send();
    ASSERT_TRUE(own);
    a.hear(to_client::explode{a->room.roomid, 905, {"nobody", "b"}});
    bench.run_for(1s);

    a->return_to_menu();
    b->return_to_menu();
    bench.run_for(3s);
    ASSERT_TRUE(bench.start_ranked_match());
    build();
    EXPECT_TRUE(a->delivery.is_pending(*own));
    const auto stands = [&] {
        const strct_obj_base* found = a.rules().all_objs.find_obj_with_id(home_b);
        return found && found->alive();
    };
    ASSERT_TRUE(stands());
    a.hear(to_client::explode{a->room.roomid, 905, {home_b, "a"}});
    bench.run_for(0.1s);
    EXPECT_FALSE(stands());
}

// The own total goes on growing while its copy is on the way: taking the copy back would lose what was earned
// meanwhile, for every later gain is added to it.
TEST_F(online_duel, the_own_oil_total_is_not_set_back_by_its_returning_copy) {
    player_model& own = *a->match.find_player(a->match.mynetid);
    own.oil = 50;
    a.hear(to_client::pl_oil{a->room.roomid, {a->match.mynetid, 40, 1000}});
    bench.run_for(1s);
    EXPECT_EQ(own.oil, 50);
}

TEST_F(online_duel, a_result_that_only_the_server_knows_ends_the_match) {
    a->end_match({result_code::victory});
    bench.run_for(10s);
    EXPECT_THAT(b.results, ended_with(result_code::defeat));
    EXPECT_TRUE(b->match.game_end);
}

TEST_F(online_duel, a_long_pause_loses) {
    const auto pause = [&] {
        a.devices.lifecycle.set_paused(true);
        a.devices.lifecycle.set_paused(false);
    };
    pause();
    EXPECT_TRUE(a.results.empty());
    a.store.set_chksum("client_pause_time", 0);
    pause();
    EXPECT_THAT(a.results, ended_with(result_code::lost_connection));
}

TEST_F(online_duel, late_stray_and_broken_messages_change_nothing) {
    const std::string room = a->room.roomid;
    for (int own = 0; own < 5; ++own)
        a.rules().sv.sv_send_data_pl_oil("a", 1);
    a.hear(to_client::pl_oil{room, {"b", 200, 2}});
    a.hear(to_client::pl_oil{room, {"b", 100, 1}});
    a.hear(to_client::pl_oil{"another room", {"b", 900, 3}});
    a.hear(to_client::pl_zone{room, {"stranger", 900, 3}});
    a.hear(to_client::oil_owner{room, {.index = -7}});
    a.hear(to_client::recive_builder_item{room, 901, {.player_netid = "b", .uniq_id = "x", .nm_item = 999}});
    a.hear(to_client::recive_builder_item{room, 902, {.player_netid = "stranger", .uniq_id = "y"}});
    a.hear(to_client::explode{"another room", 903, {home_a, "b"}});
    // Only a player's own copy takes back its placement.
    a.hear(to_client::disable_obj{room, 904, {home_a, "b"}});
    room_model stale = a->match.room;
    stale.players[1].oil = 0;
    a.hear(to_client::roominfo{stale});
    a->connection.receive(bytes{11, 0, 200});
    bench.run_for(1s);

    EXPECT_EQ(a->match.room.players[1].oil, 200);
    EXPECT_EQ(a.rules().all_objs.buildings().size(), 2u);
    EXPECT_TRUE(a.results.empty());
}

// The record in the log is the one that goes out: with the money that the sender has as it sends.
TEST_F(online_duel, a_sent_placement_is_logged_with_the_money_it_carries) {
    std::vector<std::string> lines;
    a.devices.log.on_line.subscribe(*this, [&](log_level, std::string_view line) {
        if (line.starts_with("send data builder to server:"))
            lines.emplace_back(line);
    });
    const int money = a.money();
    ASSERT_GT(money, 0);
    a.place_headquarters();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("\"plcurrent_money\":" + std::to_string(money)));
}

// Each copy ends the match when it sees the last building go, and another copy may have lost an object just
// before it ended the match there: its report still counts here while the battle stands.
TEST_F(online_duel, a_loss_reported_just_after_this_copy_ended_the_match_is_taken_while_the_battle_stands) {
    const std::string room = a->room.roomid;
    a.rules().sv.sv_send_explode_obj({home_a, "b"});
    for (int step = 0; step < 100 && a.results.empty(); ++step)
        bench.run_for(0.05s);
    ASSERT_THAT(a.results, ended_with(result_code::defeat));
    const auto stands = [&] {
        const strct_obj_base* found = a.rules().all_objs.find_obj_with_id(home_b);
        return found && found->alive();
    };
    ASSERT_TRUE(stands());
    a.hear(to_client::explode{room, 905, {home_b, "a"}});
    bench.run_for(0.1s);
    EXPECT_FALSE(stands());
}

TEST(online_start, a_match_whose_opponent_never_loads_is_not_played) {
    online_bench bench(test_content());
    auto &a = bench.add("a"), &b = bench.add("b");
    a.search(gamemode::one_vs_ons);
    b.search(gamemode::one_vs_ons);
    ASSERT_TRUE(bench.run_until([&] { return b->setup.game_ready; }));
    b.network.cut = true;
    bench.run_for(45s);
    EXPECT_THAT(a.results, ended_with(result_code::never_started));
    EXPECT_FALSE(a->myplctrl());

    a->return_to_menu();
    bench.run_for(3s);
    a.search(gamemode::one_vs_ons);
    EXPECT_TRUE(bench.run_until([&] { return a->room.connected_to_room; }, 3s));
}

struct four_friends : testing::Test, trackable {
    void SetUp() override {
        a.search(gamemode::two_vs_twofr);
        for (auto* guest : {&b, &c, &d}) {
            bench.accounts.alliances.insert({"a", guest->name});
            (*guest)->invites.on_invite.subscribe(*this, [guest](const auto&, const room_model& room) {
                (*guest)->invites.send_accept_invite_room(room.room_id);
            });
            a->invites.send_invite_room(guest->name);
            bench.run_for(3s);
        }
        ASSERT_TRUE(bench.all_fighting());
        for (auto& each : bench.players)
            each->place_headquarters();
        bench.run_for(1s);
    }

    // How loud a player's speakers are while the first player hums for a moment.
    std::vector<bool> who_hears() {
        std::vector<float> peaks(4), out(2 * sample_rate / 50);
        for (int step = 0; step < 50; ++step) {
            if (step < 20 && a.mic.recording())
                a.mic.hear_tone(440, step_time);
            bench.run_for(seconds(step_time));
            for (int slot = 0; slot < 4; ++slot) {
                bench.players[slot]->speakers.render(out);
                // The negative half is the one that a careless filter loses.
                peaks[slot] = std::max(peaks[slot], -std::ranges::min(out));
            }
        }
        return {peaks[0] > 0.1f, peaks[1] > 0.1f, peaks[2] > 0.1f, peaks[3] > 0.1f};
    }

    online_bench bench{test_content()};
    online_bench::player &a = bench.add("a"), &b = bench.add("b"), &c = bench.add("c"), &d = bench.add("d");
};

TEST_F(four_friends, a_gift_is_paid_once_however_often_it_is_sent) {
    EXPECT_EQ(d->match.selectedmode, gamemode::two_vs_twofr);
    const int before = c.money();
    d->transfers.plus_money_ally();
    d->transfers.plus_money_ally();
    // Its own copy never comes back, so the giver keeps sending.
    d.network.loses = std::uint16_t(ServerToClientId::sendmoneyally);
    c.network.echoes = true;
    EXPECT_TRUE(d->transfers.send_moneyally());
    bench.run_for(22s);
    EXPECT_EQ(c.money(), before + 3000);
    EXPECT_EQ(d.money(), before - 3000);
    EXPECT_EQ(a.money(), before);
    EXPECT_EQ(d.store.GetInt("money_ally_mustsend", 0), 3000);
    // Sent at once, then 10, 15 and 20 s later.
    EXPECT_EQ(std::ranges::count(d.network.sent, std::uint16_t(ClientToServerId::sendmoneyally)), 4);

    d.rules().money.reduce_money_safe(d.money() - 2999);
    EXPECT_FALSE(d->transfers.send_moneyally());
    EXPECT_EQ(d.money(), 2999);
}

// Every copy counts what the giver can have: a game that sends more than it ever had gives nothing.
TEST_F(four_friends, a_gift_beyond_what_the_giver_can_have_is_not_paid) {
    const int before = c.money();
    const auto give = [&](int number, int amount) {
        d->connection.send(
            to_server::sendmoneyally{d->room.roomid,
                                     d->match.mynetid,
                                     {10000 * (d->match.myindex + 1) + number, d->match.mynetid,
                                      c->match.mynetid, false, false, amount}});
        bench.run_for(1s);
    };
    give(1, 1'000'000);
    EXPECT_EQ(c.money(), before);
    give(2, 3000);
    EXPECT_EQ(c.money(), before + 3000);
    // The enemies' copies count it too.
    EXPECT_EQ(a.rules().purses.counted(c->match.mynetid), b.rules().purses.counted(c->match.mynetid));
    EXPECT_EQ(a.rules().purses.counted(c->match.mynetid), c.money());
}

TEST_F(four_friends, a_slot_draws_each_of_its_own_ten_thousand_numbers_once) {
    const int base = 10000 * (c->match.myindex + 1);
    std::set<int> made;
    for (int each = 0; each < 10000; ++each) {
        const int number = c->delivery.create_unit_count_must_send().value_or(0);
        ASSERT_TRUE(number >= base && number < base + 10000) << number;
        made.insert(number);
    }
    EXPECT_EQ(made.size(), 10000u);
    EXPECT_FALSE(c->delivery.create_unit_count_must_send());
}

TEST_F(four_friends, a_gift_made_during_a_cut_arrives_afterwards) {
    const int before = b.money();
    a.network.cut = true;
    a->transfers.send_moneyally();
    bench.run_for(12s);
    a.network.cut = false;
    bench.run_for(15s);
    EXPECT_EQ(b.money(), before + 1000);
}

TEST_F(four_friends, a_request_for_money_is_refused_or_accepted) {
    const int before = a.money();
    a->transfers.send_reqmoneyally();
    bench.run_for(1s);
    EXPECT_FALSE(c->transfers.recivedreqmoney);
    b->transfers.rejectsendmoneyally();
    bench.run_for(1s);
    EXPECT_EQ(a.last_told(), "درخواست پول شما رد شد");

    a->transfers.send_reqmoneyally();
    bench.run_for(1s);
    for (int twice = 0; twice < 2; ++twice)
        b->transfers.send_acceptmoneyally();
    bench.run_for(1s);
    EXPECT_EQ(a.money(), before + 1000);
    EXPECT_EQ(b.money(), before - 1000);
    EXPECT_EQ(b.store.GetInt("nm_money_ally_reg", 0), 1000);
}

TEST_F(four_friends, the_match_ends_when_both_enemies_have_left) {
    for (auto* leaver : {&b, &c, &d}) {
        EXPECT_TRUE(a.results.empty());
        (*leaver)->end_match({result_code::left_match});
        bench.run_for(2s);
    }
    EXPECT_THAT(a.results, ended_with(result_code::victory));
}

TEST_F(four_friends, voice_reaches_its_audience_unless_it_is_muted) {
    using audience = myvoicechat::voice_mode_enum;
    // A named microphone that is not there gives way to the default one.
    a->voicechatmngr.DeviceMode = myvoicechat::MicDeviceMode::TargetDevice;
    a->voicechatmngr.TargetDeviceName = "headset";
    a->voicechatmngr.push_it();
    EXPECT_EQ(a->voicechatmngr.TargetDeviceName, "");
    EXPECT_EQ(a->voicechatmngr.CurrentDeviceName, "");
    EXPECT_THAT(who_hears(), ElementsAre(false, true, true, true));
    // Nobody as the audience silences only through the choices that stop the sender; held, it talks to all.
    a->voicechatmngr.voice_mode = audience::off;
    EXPECT_THAT(who_hears(), ElementsAre(false, true, true, true));
    a->voicechatmngr.voice_mode = audience::ally;
    a->voicechatmngr.GZipMode = true;
    EXPECT_THAT(who_hears(), ElementsAre(false, true, false, false));
    // In test mode the player hears itself, and the room nothing.
    a->voicechatmngr.test_mode = true;
    EXPECT_THAT(who_hears(), ElementsAre(true, false, false, false));
    a->voicechatmngr.test_mode = false;
    b->voices.voice_listen[0] = false;
    EXPECT_THAT(who_hears(), testing::Each(false));

    a->return_to_menu();
    b->return_to_menu();
    bench.run_for(1s);
    EXPECT_FALSE(a.mic.recording());
    // Nothing unmutes a slot but its button.
    EXPECT_FALSE(b->voices.voice_listen[0]);
}

} // namespace
} // namespace vx
