// Invitations and the battle pass. The back end decides what has been earned; the game applies the rewards.
#include "server/storage/belongings.h"
#include "server/web/operations.h"
#include "server/web/scripts.h"

#include <algorithm>

namespace vx::web {
namespace {

// Claims are kept by season number. claim_item writes under the current one only, while the
// previous one can just be listed.
constexpr int previous_season = 1;
constexpr int current_season = 2;

reply outcome(bool success, const char* message) {
    return json(json_value::object({{"status", success ? "success" : "error"}, {"message", message}}));
}

// The account comes in as a copy, so a change counts only once it is saved. The order of the tests
// decides which message a player gets when several would apply.
reply enter_invite_code(transaction& t, account player, const request& asked) {
    if (player.is_guest())
        return outcome(false, "در حالت مهمان امکان پذیر نیست");
    // The code is looked up before the test for an earlier invitation, because the repeat test
    // needs to know whose code it is.
    const auto inviter = storage::account_by_invite_code(t, asked.field("invite_code"));
    // Repeating the accepted code succeeds, so that a lost reply or a new device does not cost the reward.
    if (inviter && inviter->uid == player.invited_by)
        return outcome(true, "این کد دعوت قبلاً برای شما ثبت شده است");
    // An invited_by of 0 means that nobody has invited this player yet. Once set, another code
    // cannot replace it.
    if (player.invited_by != 0)
        return outcome(false, "شما قبلاً یک کد دعوت ثبت کرده‌اید");
    if (!inviter)
        return outcome(false, "چنین کد دعوتی وجود ندارد");
    // Besides the account itself, this refuses an inviter with the same device hash and one made
    // on the device that the request names. A second account on one's own device thus earns no
    // invitation.
    if (inviter->uid == player.uid || inviter->device_hash == player.device_hash ||
        inviter->was_made_on(asked.field("sys_id")))
        return outcome(false, "کد دعوت خودتان را نمی‌توانید ثبت کنید");
    // Two players cannot invite each other: if A invited B, then B's invited_by is A, and A is
    // refused when entering B's code.
    if (inviter->invited_by == player.uid)
        return outcome(false, "این بازیکن را خود شما دعوت کرده‌اید");
    player.invited_by = inviter->uid;
    storage::save_account(t, player);
    return outcome(true, "کد دعوت ثبت شد");
}

// The list is the same for everyone, so it needs neither an account nor the database.
reply season_items(const site& at) {
    json_value items = json_value::array();
    for (const strct_item_local& item : at.game.battle_pass)
        items.push(json_value::object({{"item_key", item.item_key},
                                       {"xp_required", item.xp_required},
                                       {"tier", item.tier},
                                       {"reward_description", item.displayname}}));
    return json(json_value::object({{"status", "success"}, {"items", items}}));
}

reply claimed_items(const site& at, const request& asked, int season) {
    return at.database.read([&](transaction& t) {
        // The field is called user_uid, but caller_named compares it with the username of the
        // token's owner.
        const auto player = caller_named(t, asked, "user_uid");
        if (!player)
            return outcome(false, "User not found");
        json_value keys = json_value::array();
        for (const std::string& key : storage::claims_of(t, player->uid, season))
            keys.push(key);
        return json(json_value::object({{"status", "success"}, {"claimed_items", keys}}));
    });
}

reply claim_item(const site& at, const request& asked) {
    // This opens a read transaction of its own, so it runs before the write transaction begins.
    if (auto refused = write_refused(at, asked))
        return *refused;
    return at.database.write([&](transaction& t) {
        const auto player = caller_named(t, asked, "username");
        if (!player || player->is_guest())
            return outcome(false, "User not found");
        const auto item =
            std::ranges::find(at.game.battle_pass, asked.field("item_key"), &strct_item_local::item_key);
        if (item == at.game.battle_pass.end())
            return outcome(false, "Item not found");
        // The xp is a threshold and is not spent, so one total can unlock several items.
        if (player->xp < item->xp_required)
            return outcome(false, "Not enough XP");
        // The claim is recorded before the reward is granted, and a false result means that it was
        // there already. This is what keeps one item from being granted twice.
        if (!storage::add_claim(t, player->uid, current_season, item->item_key))
            return outcome(false, "Item already claimed");
        // The stock does not rise here; the grant lets a later upload raise it by up to the item's
        // count. Both limits are equal, so a count of 500 allows 500 whether or not it is a ground
        // stock. An item with a count of 0 is only marked as claimed.
        if (item->count > 0)
            storage::add_stock_grant(t, player->uid,
                                     {.pool = stock_pool(item->active_key),
                                      .items = 1,
                                      .most = item->count,
                                      .most_ground = item->count});
        return outcome(true, "Item claimed");
    });
}

} // namespace

reply invite_script(const site& at, const request& asked) {
    // Only entering a code counts against the account's write limit; asking for one's own code
    // does not.
    if (asked.field("stuff") == "set_invite_code")
        if (auto refused = write_refused(at, asked))
            return *refused;
    return at.database.write([&](transaction& t) {
        const auto player = caller_named(t, asked, "pl_username");
        if (!player)
            return outcome(false, "حساب شما پیدا نشد");
        if (asked.field("stuff") == "set_invite_code")
            return enter_invite_code(t, *player, asked);
        if (asked.field("stuff") != "check_player")
            return not_found();
        // The number of completed invitations is counted from the accounts that name this player
        // as inviter, so there is no separate total to keep in step.
        return json(json_value::object({{"status", "success"},
                                        {"mycode", player->invite_code},
                                        {"nm_invite_complete", storage::count_invited_by(t, player->uid)}}));
    });
}

// Listing the items works without an account. The other two actions find the player by login token
// and name.
reply battle_pass_script(const site& at, const request& asked) {
    const std::string action = asked.field("action");
    if (action == "get_all_items")
        return season_items(at);
    if (action == "get_claimed")
        return claimed_items(at, asked, current_season);
    return action == "claim" ? claim_item(at, asked) : not_found();
}

reply previous_battle_pass_script(const site& at, const request& asked) {
    return asked.field("action") == "get_claimed" ? claimed_items(at, asked, previous_season) : not_found();
}

} // namespace vx::web
