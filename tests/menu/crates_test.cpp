/*
 * Covers supply crates from the draw to the player's stock. The plain tests call the draw and the
 * countdown text directly; the crates fixture runs the app with its embedded server and compares
 * the stock kept on the device with the stock on record, across a failed upload, a restart and a
 * change of scene.
 */
#include <set>

#include "app/back_end_choice.h"
#include "battleui/played_battle.h"
#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "menu/crates/supply_btn.h"
#include "menu/crates/supply_lists.h"
#include "online/online_services.h"
#include "server/server.h"
#include "server/storage/belongings.h"
#include "support/default_settings.h"

namespace vx {
namespace {

TEST(supply_lists, draws_distinct_items_in_the_amounts_of_their_line) {
    const catalogue items;
    default_settings settings(items);
    const supply_lists lists(items);
    random_source chance;
    // The bounds lose their fractions and the upper one is left out: 2.9 and 5.9 give 2, 3 or 4.
    // Equal bounds, as for the ground items, give that very number.
    settings.store.set_chksum("boxsmall_min", 2.9f);
    settings.store.set_chksum("boxsmall_max", 5.9f);
    settings.store.set_chksum("boxsmall_gmin", 50);
    settings.store.set_chksum("boxsmall_gmax", 50);

    std::set<int> air_amounts, ground_amounts;
    std::set<std::string> ever_drawn;
    // Enough rounds for every amount and every item to turn up; size 3 is no known crate and draws
    // nothing.
    for (int round = 0; round < 300; ++round)
        for (const auto& [size, count] : {std::pair{0, 5u}, {1, 9u}, {2, 15u}, {3, 0u}}) {
            std::set<std::string> keys;
            for (const auto& [item, amount] : lists.draw(size, settings.store, chance)) {
                keys.insert(item.key);
                if (size == 0)
                    (item.is_ground() ? ground_amounts : air_amounts).insert(amount);
            }
            ASSERT_EQ(keys.size(), count);
            ever_drawn.merge(keys);
        }
    EXPECT_THAT(air_amounts, testing::ElementsAre(2, 3, 4));
    EXPECT_THAT(ground_amounts, testing::ElementsAre(50));

    // Whatever can run out can be refilled.
    for (const auto& each : items.entries())
        if (!each->stock_key.empty() &&
            !myfunc_helper::find_missile_unlimited(settings.store, each->base_key)) {
            EXPECT_TRUE(ever_drawn.contains(each->stock_key)) << each->id;
        }
    EXPECT_THROW(supply_lists(items, data_node::parse(R"(small.weapons = ["kosar"])", "test")),
                 content_error);
}

TEST(supply_btn, the_countdown_shows_the_hours_of_the_day) {
    // Whole days are dropped: 49 hours show as 01.
    EXPECT_EQ(countdown_text(49h + 5min + 9s), "01:05:09");
    EXPECT_EQ(countdown_text(23h + 59min + 59s), "23:59:59");
    EXPECT_EQ(countdown_text(-3s), "00:00:00");
}

struct crates : played_battle {
    crates() {
        lab::add_crate_commands(commands);
        play({"developer tester", "scene 1", "wait-for btn_starter_menu", "tap btn_starter_menu",
              "wait-gone panel_force_data", "crate-arrives 1"});
    }

    void on_server(storage::sql statement) {
        game.app().back_end().embedded()->database().write(
            [&](storage::transaction& t) { t.execute(statement); });
    }
    // Adds up all stocks, since which items a crate gives is left to chance.
    int stock_on_device() {
        int sum = 0;
        for (const std::string& key : home().service<const catalogue>().stock_keys())
            sum += home().service<safeCalculator>().GetInt(key, 0);
        return sum;
    }
    int stock_on_server() {
        data_controller& data_mngr = home().service<online_services>().data_mngr;
        // The record is fetched in the background, so pl.stocks is read only after the wait.
        data_mngr.refresh();
        play({"wait 2"});
        int sum = 0;
        for (const auto& [key, count] : data_mngr.pl.stocks)
            sum += count;
        return sum;
    }
};

TEST_F(crates, gains_survive_a_failed_upload_and_a_restart) {
    const int before = stock_on_device();
    // Any insert into counters now fails, so the upload is refused while the device keeps its
    // gain.
    on_server("create trigger broken before insert on counters begin select raise(abort, 'broken'); end");
    play({"tap crate_1", "wait-for panel_reward", "wait 2"});
    const int after = stock_on_device();
    ASSERT_GT(after, before);
    ASSERT_EQ(stock_on_server(), before);

    on_server("drop trigger broken");
    // With the table working again, the start has to make up for the lost upload, without granting
    // the crate twice.
    play({"restart", "scene 1", "wait-for home", "wait-gone panel_force_data", "wait 2"});
    EXPECT_EQ(stock_on_device(), after);
    EXPECT_EQ(stock_on_server(), after);
}

TEST_F(crates, an_answer_that_comes_after_the_menu_is_still_granted) {
    const int before = stock_on_device();
    play({"battle ir,us untimed"});
    // Asked for in battle, so no menu is there when the answer comes.
    home().service<online_services>().crates.get_supply(1, 0);
    play({"wait 2"});
    EXPECT_GT(stock_on_device(), before);
}

} // namespace
} // namespace vx
