// Markers, the choice of sticker packs, and the microphone as the lobby leaves it.

#include "battleui/hud/slot_pl_view_in_battle.h"
#include "battleui/played_battle.h"
#include "battleui/signals/cooldown_button.h"
#include "battleui/signals/neshan_ctrl.h"
#include "battleui/signals/sticker_mngr.h"
#include "battleui/signals/sticker_packs.h"
#include "battleui/signals/sticker_shower.h"
#include "battleui/ui_mngr.h"
#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/ui/icon_set.h"
#include "match/server_base.h"

namespace vx {
namespace {

using testing::ElementsAre;
using signals = played_battle;

TEST_F(signals, a_new_marker_replaces_only_the_players_own_and_each_lasts_twenty_seconds) {
    const auto owners = [&] {
        std::vector<std::string> found;
        home().each<neshan_ctrl>([&](neshan_ctrl& marker) { found.push_back(marker.owner); });
        return found;
    };
    play({"battle ir,us,ru,ch", "marker 0 0 flag 0 0 0", "marker 0 1 flag 0 5 0", "marker 3 1 flag 0 5 0"});
    EXPECT_THAT(owners(), ElementsAre("player0"));
    play({"marker 1 2 flag 0 0 0", "wait 10", "marker 1 2 flag 0 9 0", "wait 9.5"});
    EXPECT_THAT(owners(), ElementsAre("player1", "player1"));
    play({"wait 1"});
    EXPECT_THAT(owners(), ElementsAre("player1"));
}

// Fifty-one steps of a tenth of a second: the sum of single-precision tenths is still short of 5 after fifty.
TEST_F(signals, the_marker_button_rests_five_seconds_and_a_tenth_after_a_send) {
    play({"battle ir,us"});
    auto* button = dynamic_cast<cooldown_button*>(home().find<ui_mngr>()->places.actions->find("markers"));
    ASSERT_TRUE(button && button->can_send());
    button->cool_down();
    game.wait(5.05);
    EXPECT_FALSE(button->can_send());
    game.wait(0.1);
    EXPECT_TRUE(button->can_send());
}

// In a room of two the second player's bubble is the third place; a sticker for a place that shows one only
// gives it four whole seconds again, which one routine counts down.
TEST_F(signals, a_stickers_bubble_takes_the_senders_place_and_stays_four_seconds_after_the_last) {
    for (const char* room : {"battle ir,us", "battle ir,us,ru,ch"}) {
        SCOPED_TRACE(room);
        play({room});
        auto& stickers = *home().find<sticker_mngr>();
        pl_controller& me = player();
        const auto send = [&](int slot) {
            me.set_data_sticker(
                {me.match.room.players[slot].netid, me.match.room.players[slot].teamtag, 1, 0});
        };
        ASSERT_TRUE(stickers.bubble_of(1));
        sticker_shower& bubble = *stickers.bubble_of(1);
        EXPECT_EQ(bubble.parent(), static_cast<ui::widget*>(home().find<ui_mngr>()->list_slot_player[1]));
        send(1);
        EXPECT_TRUE(bubble.shown());
        game.wait(2.5);
        send(1);
        game.wait(3.4);
        EXPECT_TRUE(bubble.shown());
        game.wait(0.2);
        EXPECT_FALSE(bubble.shown()) << "six seconds after the first, three and a half after the last";
        me.set_data_sticker({"stranger", "team1", 1, 0});
        EXPECT_FALSE(bubble.shown());
        sv().return_to_menu();
        game.wait(3);
    }
}

// Pack 1 draws on the stock under "ir_stickers": offline the player's own sticker is counted as it is sent,
// and one with no stock left is not shown; another player's, or one of an unlimited pack, is never counted.
TEST_F(signals, an_own_sticker_of_a_limited_pack_uses_one_of_its_stock_and_none_is_shown_without_stock) {
    play({"battle ir,us"});
    pl_controller& me = player();
    safeCalculator& store = me.settings;
    sticker_shower& mine = *home().find<sticker_mngr>()->bubble_of(0);
    const auto send = [&](int slot, int pack) {
        const player_model& sender = me.match.room.players[slot];
        me.sv.sv_send_data_sticker({sender.netid, sender.teamtag, pack, 0});
    };
    store.set_chksum("ir_stickers", 1);
    send(0, 1);
    EXPECT_TRUE(mine.shown());
    EXPECT_EQ(store.GetInt("ir_stickers", -1), 0);
    game.wait(5);
    ASSERT_FALSE(mine.shown());
    send(0, 1);
    EXPECT_FALSE(mine.shown());
    send(1, 1);
    send(0, 0);
    EXPECT_TRUE(mine.shown());
    EXPECT_EQ(store.GetInt("ir_stickers", -1), 0);
}

TEST_F(signals, the_stored_choice_of_packs_is_kept_in_order_and_checked) {
    auto& store = home().service<safeCalculator>();
    const auto load = [&] { return sticker_packs(home().service<const catalogue>(), store); };

    sticker_packs first = load();
    EXPECT_EQ(store.GetString("SelectedStickerPacks", ""), R"({"selectedPacks":[0,1,2,3,4,5,6,7]})");
    for (const int pack : {2, 0, 2, 99})
        first.SelectPack(pack);
    EXPECT_THAT(load().selectedPacks, ElementsAre(1, 3, 4, 5, 6, 7, 2));

    // As stored, but for the packs that the game does not have.
    store.set_chksum("SelectedStickerPacks", R"({"selectedPacks":[5,-1,8,"x",5,1]})");
    EXPECT_THAT(load().selectedPacks, ElementsAre(5, 5, 1));
    store.set_chksum("SelectedStickerPacks", "{broken");
    EXPECT_EQ(load().selectedPacks.size(), 8u);
}

TEST_F(signals, every_sticker_is_made_of_icons_that_exist) {
    const auto icons = ui::icon_set::load();
    const sticker_packs packs(home().service<const catalogue>(), home().service<safeCalculator>());
    for (const auto& pack : packs.list_sticker)
        for (const auto& sticker : pack.list_stickers)
            for (const auto& layer : sticker.pic.layers)
                EXPECT_TRUE(icons.has(layer.icon)) << layer.icon;
}

TEST_F(signals, talk_from_the_lobby_goes_on_in_the_stored_style_and_its_mutes_show) {
    play({"microphone", "set push_mode 1"});
    sv().voicechatmngr.push_it();
    ASSERT_FALSE(sv().voicechatmngr.stop());
    sv().on_battle_scene.subscribe(sv(), [&] { sv().voices.voice_listen[1] = false; });
    play({"battle ir,us rated", "expect player_1/muted"});
    EXPECT_TRUE(sv().voicechatmngr.stop());

    play({"tap mic", "tap mic_ally"});
    EXPECT_TRUE(sv().voicechatmngr.stop());
    play({"hold push_to_talk"});
    EXPECT_FALSE(sv().voicechatmngr.stop());
    EXPECT_EQ(sv().voicechatmngr.voice_mode, myvoicechat::voice_mode_enum::ally);
    play({"release", "tap mic", "tap mic_nobody", "expect push_to_talk"});
    EXPECT_TRUE(sv().voicechatmngr.stop());
    play({"hold push_to_talk"});
    EXPECT_FALSE(sv().voicechatmngr.stop());

    // The result screen takes the button away from under the finger.
    sv().end_match({result_code::defeat});
    EXPECT_TRUE(sv().voicechatmngr.stop());
}

} // namespace
} // namespace vx
