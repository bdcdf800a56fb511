// Every client of the web back end, in one object that lives as long as the app and is a service of its
// world:
//
//     auto& online = world.service<online_services>();
//     online.host.on_message.subscribe(*this, [this](const std::string& text) { show_alert_msg(text); });
//     online.names.change_name(typed);
//
// None of them knows a screen. They keep what they fetched in public fields, and raise events.
#pragma once

#include "online/account/account_mngr.h"
#include "online/account/get_code_online.h"
#include "online/account/one_time_codes.h"
#include "online/account/provider_singin.h"
#include "online/record/crate_service.h"
#include "online/record/data_controller.h"
#include "online/record/match_reports.h"
#include "online/record/name_service.h"
#include "online/record/rank_table.h"
#include "online/record/score_board_service.h"
#include "online/shared_downloads.h"
#include "online/social/all_news.h"
#include "online/social/battlepassapi.h"
#include "online/social/clan_manager.h"
#include "online/social/friends_manager.h"
#include "online/social/invite_mngr.h"
#include "online/startup_sequence.h"
#include "online/support_service.h"

namespace vx {

class online_services {
public:
    // The world must already provide the devices, the settings store and the catalogue. This provides itself,
    // and its `rank_table`.
    online_services(world& in, server_address address);

    back_end host;
    const rank_table ranks;

    account_session session{host};
    account_mngr accounts{host, session};
    one_time_codes codes{host, session};
    provider_singin provider{host, accounts};
    get_code_online quick_login{host, accounts, codes};

    shared_downloads downloads{host};
    match_reports matches{host};
    data_controller data_mngr{host, session, matches};
    name_service names{host, data_mngr};
    score_board_service score_board{host};
    crate_service crates{host, data_mngr};
    support_service support{host};

    FriendsManager friends_mngr{host};
    ClanManager clans{host};
    invite_mngr invitations{host};
    all_news news{host};
    battlepassapi battle_pass;

    startup_sequence startup{host, *this};
};

} // namespace vx
