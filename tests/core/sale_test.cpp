/*
 * Sells buildings and checks when the owner's command panel goes back to the build menu. A sale
 * takes as long as the building took to build; the building then goes, and the redraw follows a
 * moment later. Cards that are open for another object hold that redraw off.
 */
#include "core/cards/card_holder.h"
#include "core/cards/command_panel.h"
#include "core/objects/construct.h"
#include "support/battle.h"

namespace vx {
namespace {

// The build bar is drawn again a moment after a sale, when the sold building has gone; open cards stay.
TEST(sale, redraws_the_owners_build_bar_a_moment_after_the_building_goes) {
    test_battle game;
    const auto* oil = test_content().items.find("ir_production_item");
    const auto first = game.put(0, oil->id, game.near_flag(0, 25));
    const auto second = game.put(0, oil->id, game.near_flag(0, -25));
    const auto third = game.put(0, oil->id, game.near_flag(0, 0, 25));
    command_panel& panel = game[0].player->panel;
    struct counter : trackable {
        int redrawn = 0;
    } bar, peer_bar;
    // Counts a change only if the panel shows the build menu at that moment, whereas the other
    // player's counter takes any change.
    panel.on_changed.subscribe(bar,
                               [&] { bar.redrawn += panel.shows() == command_panel::content::build_menu; });
    game[1].player->panel.on_changed.subscribe(peer_bar, [&] { ++peer_bar.redrawn; });

    panel.chk_ui_item();
    game.get<construct>(first, 0).start_sell();
    game.run_for(seconds(oil->build_time));
    ASSERT_EQ(game[0].find(first), nullptr);
    // Taken when the building has just gone, so that the redraw still to come is the only one
    // counted.
    const int at_sale = bar.redrawn, peer_at_sale = peer_bar.redrawn;
    game.run_for(0.2s);
    EXPECT_EQ(bar.redrawn, at_sale + 1);
    EXPECT_EQ(peer_bar.redrawn, peer_at_sale) << "only the owner's bar";

    game.get<construct>(second, 0).start_sell();
    auto& holder = game.get<card_holder>(third, 0);
    panel.show_cards(holder, holder.card_row());
    // Taken after the cards were opened, so that only what the second sale causes is compared.
    const int before = bar.redrawn;
    game.run_for(seconds(oil->build_time) + 0.4s);
    EXPECT_EQ(bar.redrawn, before) << "the cards of another object stay open";
    EXPECT_EQ(panel.shows(), command_panel::content::cards);
}

TEST(build_bar, comes_back_unless_some_cards_are_open) {
    test_battle game;
    const auto oil = game.put(0, "ir_production_item", game.near_flag(0, 25));
    game.run_for(0.2s);
    command_panel& panel = game[0].player->panel;
    auto& holder = game.get<card_holder>(oil, 0);
    // With an empty row the first half of the test would open no cards.
    ASSERT_FALSE(holder.card_row().empty());
    panel.show_cards(holder, holder.card_row());
    panel.reinitilize();
    EXPECT_EQ(panel.shows(), command_panel::content::cards);
    // An empty row closes the cards, and only then may the build menu come back.
    panel.show_cards(holder, {});
    panel.reinitilize();
    EXPECT_EQ(panel.shows(), command_panel::content::build_menu);
}

} // namespace
} // namespace vx
