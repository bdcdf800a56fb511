// The match coordinator. It lives as long as the app, takes a room from the menu into its battle scene and
// back, and holds what the rules know of the match. A service of the world, and a front over the parts below:
// none of them knows a screen; they keep plain state and raise events.
#pragma once

#include "core/match_state.h"
#include "match/lobby/lobby_view.h"
#include "match/lobby/match_search.h"
#include "match/lobby/offline_rooms.h"
#include "match/lobby/room_invitations.h"
#include "match/lobby/room_link.h"
#include "match/match_results.h"
#include "match/match_setup.h"
#include "match/net/chk_net.h"
#include "match/net/game_connection.h"
#include "match/net/server_settings.h"
#include "match/relay/money_transfers.h"
#include "match/relay/numbered_delivery.h"
#include "match/relay/online_relay.h"
#include "match/replay/replay_mngr.h"
#include "match/scenes.h"
#include "match/social/ally_link.h"
#include "match/social/chat_link.h"
#include "match/verdict.h"
#include "match/voice/myvoicechat.h"
#include "match/voice/voice_receivers.h"

namespace vx {

class pl_controller;
class referee;

class server_base : public routine_owner {
public:
    // The world must provide the devices, the settings store, the game's content and `online_services`.
    explicit server_base(world& in);
    ~server_base();

    world& in;
    match_state match{.offline_mode = false};

    // The battle scene holds its map: time to make its screen and camera.
    event<> on_battle_scene;
    // The loading screen has gone and the battle panel shows. Before a match starts, there is a wait for the
    // others, online, or a moment or two against computer players.
    event<> on_battle_shown;
    // The player controller and the referee exist. The timers start right after, or online 3 s later.
    event<pl_controller&> on_battle_start;
    // The battle scene's stored graphics, sound and control settings are due: as the timers start, or in the
    // tutorial, which keeps none, as the player controller is made.
    event<> on_apply_settings;
    // Once for each match. It comes without `on_battle_start` when an online match never began.
    event<const verdict&> on_result;
    // A second after the result, just before the battle's objects are cleared away.
    event<> on_battle_cleared;
    // The battle is gone and `match` is blank again; the menu loads next.
    event<> on_match_left;
    // A message for the battle screen's message line, from its load on.
    event<std::string> on_hud_msg;
    // The battle screen stops its music, clears the battlefield and leaves as its back button would.
    event<> on_back_to_main;

    game_connection connection{*this};
    server_settings settings_feed{*this};
    chk_net net_chker{*this};

    room_link room{*this};
    lobby_view lobby{*this};
    offline_rooms fallback{*this};
    match_search search{*this};
    room_invitations invites{*this};
    match_setup setup{*this};

    numbered_delivery delivery{*this};
    online_relay relay{*this};
    money_transfers transfers{*this};
    match_results results{*this};

    ally_link allies{*this};
    chat_link chat{*this};
    myvoicechat voicechatmngr{*this};
    voice_receivers voices{*this};
    replay_mngr replay{*this};

    // Starts the offline custom game on the room and the local player that `match` holds.
    void start_custom_game();
    // Ends the match with this result, unless it has ended. The game server is told the winner, and a player
    // who leaves (`result_code::left_match`) gives up the seat.
    void end_match(const verdict& result);
    // Leaves the battle scene for the menu, ready for another match.
    void return_to_menu();

    // Null until the battle starts.
    pl_controller* myplctrl() const;
    vx::referee* referee() const;
    // An online battle runs in this room, so its messages count.
    bool in_online_battle(const std::string& room_id) const;
    bool chk_not_in_battle_online() const;
    // In an online battle of that room, which may have ended.
    bool battle_stands(const std::string& room_id) const;
    // Whether the battle screen shows its network warning.
    bool net_warning() const { return connection.net_img_shown || net_chker.warning_shown; }

    // On the battle screen in a battle, and otherwise in the menu's message box.
    void show_msg(const std::string& text);

private:
    void conclude(const verdict& result);
    void quieten();
    routine dest_all();
    routine leave_battle();

    routine_slot leaving;
};

} // namespace vx
