#include "server/web/connection_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vx::web {
namespace {

using seat_ptr = std::shared_ptr<connection_table::seat>;

// Places taken for `address`, all waiting for their callers unless told otherwise.
std::vector<seat_ptr> fill(connection_table& table, const std::string& address, int count,
                           bool waiting = true) {
    std::vector<seat_ptr> taken;
    for (int i = 0; i < count; ++i) {
        taken.push_back(table.enter(address));
        if (taken.back())
            taken.back()->waiting = waiting;
    }
    return taken;
}

int given_up(const std::vector<seat_ptr>& seats) {
    return int(std::ranges::count_if(seats, [](const seat_ptr& each) { return each && each->given_up; }));
}

TEST(connection_table, an_address_at_its_share_gives_up_its_longest_wait_or_is_turned_away) {
    connection_table table({.total = 100, .per_address = 3});
    const auto slow = fill(table, "10.0.0.1", 3);
    const seat_ptr newcomer = table.enter("10.0.0.1");
    ASSERT_TRUE(newcomer);
    EXPECT_TRUE(slow[0]->given_up);
    EXPECT_EQ(given_up(slow), 1);

    // A seat that is being served, not waiting for its caller, is never given up.
    for (const seat_ptr& each : slow)
        each->waiting = false;
    EXPECT_FALSE(table.enter("10.0.0.1"));
    EXPECT_TRUE(table.enter("10.0.0.2"));

    // Leaving a place that was given up frees nothing twice.
    table.leave(slow[0]);
    EXPECT_FALSE(table.enter("10.0.0.1"));
    table.leave(slow[1]);
    EXPECT_TRUE(table.enter("10.0.0.1"));
}

TEST(connection_table, an_ipv6_line_is_one_holder_however_many_of_its_addresses_call) {
    connection_table table({.total = 100, .per_address = 2});
    const auto slow = fill(table, "2001:db8:1:2::1", 2, false);
    EXPECT_FALSE(table.enter("2001:db8:1:2:ffff::7"));
    EXPECT_FALSE(table.enter("2001:db8:1:2:a:b:c:d"));
    EXPECT_TRUE(table.enter("2001:db8:1:3::1"));
    // An IPv4 address is its own holder, however it is written.
    fill(table, "10.0.0.1", 2, false);
    EXPECT_FALSE(table.enter("::ffff:10.0.0.1"));
    EXPECT_TRUE(table.enter("10.0.0.2"));
}

TEST(connection_table, when_full_a_newcomer_takes_a_place_from_the_address_that_holds_the_most) {
    connection_table table({.total = 10, .per_address = 10});
    const auto many = fill(table, "10.0.0.1", 6);
    const auto fewer = fill(table, "10.0.0.2", 3);
    const auto one = fill(table, "10.0.0.3", 1);
    const auto newcomers = fill(table, "10.0.0.4", 3);
    ASSERT_EQ(std::ranges::count(newcomers, nullptr), 0);
    // 6, 3 and 1 against 1, 2 and 3: the busiest gives up its oldest each time.
    EXPECT_EQ(given_up(many), 3);
    EXPECT_TRUE(many[0]->given_up && many[1]->given_up && many[2]->given_up);
    EXPECT_EQ(given_up(fewer) + given_up(one) + given_up(newcomers), 0);

    // Now the newcomer's own address would hold the most, so it gives up its own.
    ASSERT_TRUE(table.enter("10.0.0.4"));
    EXPECT_EQ(given_up(newcomers), 1);
    EXPECT_EQ(given_up(many), 3);
}

TEST(connection_table, a_full_table_of_callers_being_served_turns_newcomers_away_and_proxies_are_spared) {
    connection_table table(
        {.total = 4, .per_address = 2, .unbounded = {*address_range::parse("192.168.0.0/24")}});
    const auto proxy = fill(table, "192.168.0.7", 3, false);
    EXPECT_EQ(std::ranges::count(proxy, nullptr), 0);
    fill(table, "10.0.0.1", 1, false);
    EXPECT_FALSE(table.enter("10.0.0.2"));
    table.leave(proxy[0]);
    EXPECT_TRUE(table.enter("10.0.0.2"));
}

TEST(address_range, reads_addresses_and_ranges_of_both_families) {
    const struct {
        const char* range;
        const char* address;
        bool inside;
    } cases[] = {
        {"127.0.0.0/8", "127.3.4.5", true},
        {"127.0.0.0/8", "128.0.0.1", false},
        {"10.1.2.3", "10.1.2.3", true},
        {"10.1.2.3", "10.1.2.4", false},
        {"10.0.0.0/8", "::ffff:10.9.9.9", true},
        {"::1", "::1", true},
        {"::1", "127.0.0.1", false},
        {"2001:db8::/32", "2001:db8:ffff::1", true},
        {"2001:db8::/32", "2001:db9::1", false},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"10.0.0.0/8", "not an address", false},
        {"10.0.0.0/8", "", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(address_range::parse(each.range)->contains(each.address), each.inside)
            << each.range << " " << each.address;
    for (const char* wrong :
         {"", "10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/8x", "10.0.0", "host.example"})
        EXPECT_FALSE(address_range::parse(wrong)) << wrong;
}

TEST(address_range, believes_a_forwarded_caller_only_from_a_trusted_proxy) {
    const std::vector<address_range> trusted{*address_range::parse("127.0.0.1"),
                                             *address_range::parse("10.0.0.0/8")};
    const struct {
        const char* peer;
        const char* forwarded_for;
        const char* caller;
    } cases[] = {
        {"203.0.113.9", "198.51.100.1", "203.0.113.9"},          // a stranger names anyone
        {"127.0.0.1", "198.51.100.1", "198.51.100.1"},           // our proxy
        {"127.0.0.1", "", "127.0.0.1"},                          // our proxy, asking itself
        {"127.0.0.1", "6.6.6.6, 198.51.100.1", "198.51.100.1"},  // what the caller wrote comes first
        {"127.0.0.1", "198.51.100.1, 10.2.3.4", "198.51.100.1"}, // a chain of our own proxies
        {"127.0.0.1", "10.2.3.4", "10.2.3.4"},                   // from within our network
        {"127.0.0.1", "6.6.6.6, rubbish", "127.0.0.1"},          // a header that our proxy did not write
        {"127.0.0.1", "6.6.6.6, 10.0.0.0/8", "127.0.0.1"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(forwarded_caller(each.peer, each.forwarded_for, trusted), each.caller)
            << each.peer << " " << each.forwarded_for;
    EXPECT_EQ(forwarded_caller("127.0.0.1", "198.51.100.1", {}), "127.0.0.1");
}

} // namespace
} // namespace vx::web
