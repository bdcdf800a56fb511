// The operations of the main script. Each runs inside one transaction.
#pragma once

#include "server/web/site.h"

namespace vx::web {

struct operation_call {
    const site& at;
    const request& asked;
    transaction& t;
    // The caller, whose token has been checked; empty in operations that need no account.
    account player;
    // The caller's account is not banned, but the device that it plays on is: the one that its token was tied
    // to (`token_on_banned_device`), or the one that the request names in "system".
    bool device_banned = false;
};

// The pools of the stock that the back end grants: one stock's own, as a battle-pass reward gives it, and a
// list of the crates', shared by its stocks.
std::string stock_pool(std::string_view key);
std::string crate_pool(int list);

reply check_player(operation_call& call);
reply player_record(operation_call& call);
reply cloud_restore(operation_call& call);
reply upload_stocks(operation_call& call);
reply start_crate(operation_call& call);
reply open_crate(operation_call& call);

reply start_match(operation_call& call);
reply win_match(operation_call& call);
reply lose_match(operation_call& call);
reply leave_match_unscored(operation_call& call);
reply add_bonus_experience(operation_call& call);

reply rename_player(operation_call& call);
reply rename_player_older(operation_call& call);
reply check_special_name(operation_call& call);
reply reserve_special_name(operation_call& call);

enum class name_verdict { fine, invalid, bad_word, reserved };
// Whether the account `uid` may show this name; 0 stands for an account that is yet to be made.
name_verdict judge_name(const site& at, transaction& t, std::string_view name, int uid);

} // namespace vx::web
