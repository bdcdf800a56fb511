/*
 * Shows the season's items in tiers, claims them on a tap and records the rewards in the store.
 * The back end's claimed list decides what counts as claimed: after a claim that got a usable
 * answer it is fetched again, and the tiers are rebuilt from it. Lasting unlocks may be granted
 * from that list any number of times, whereas stocks are added only when a claim succeeds. The
 * previous season is fetched separately and only restores unlocks.
 */
#include "online/social/battlepassapi.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "online/record/data_controller.h"
#include "protocol/contacts.h"

namespace vx {
namespace {

// The bar of an item shows the last stretch before it.
constexpr float bar_span = 200000;

// The pointer leads into the vector passed in, so it holds only while that vector is unchanged.
const strct_item_local* find_item_local(const std::vector<strct_item_local>& items, const std::string& key) {
    const auto found = std::ranges::find(items, key, &strct_item_local::item_key);
    return found == items.end() ? nullptr : &*found;
}

// Stocks are counts that grow with each grant; other rewards are unlocked once and stay so.
bool is_stock(const strct_item_local& item) {
    return item.type_battle_reward == battle_reward_type::missile ||
           item.type_battle_reward == battle_reward_type::stikcer;
}

} // namespace

http_request battlepassapi::request_to(const char* script, http_fields fields) const {
    fields.emplace(fields.begin(), "api_key", host.address.keys.battle_pass);
    return host.form(script, fields);
}

void battlepassapi::Starter() {
    run(open_season());
    run(restore_previous_season());
}

routine battlepassapi::open_season() {
    const auto request = request_to(web_script::battle_pass, {{"action", "get_all_items"}});
    const json_value record = json_of(co_await host.send(request));
    if (!record["items"].is_array()) {
        host.log("Failed to parse JSON or items is null.");
        co_return;
    }

    allItems.clear();
    for (const json_value& listed : record["items"].items()) {
        // An item of a newer game can be neither shown nor granted by this one.
        if (const strct_item_local* known = find_item_local(seasons.current, listed["item_key"].text())) {
            // The local item supplies what the reward is, and the back end then overrides its
            // price and track.
            allItems.push_back(*known);
            allItems.back().xp_required = listed["xp_required"].integer();
            allItems.back().tier = listed["tier"].text();
        }
    }
    const bool refreshed = co_await refresh_claimed();
    if (!refreshed)
        co_return;
    // The tiers can be empty even after a good reply, when none of the listed items is known here.
    if (all_tires.empty()) {
        host.log("لیست آیتمها خالی است!");
        co_return;
    }
    show("اطلاعات با موفقیت دریافت شد");
    on_open();
    // Comes last because it needs the tiers that refresh_claimed has built. It runs the same steps
    // as a tap, including the claim.
    select_item(last_select_item);
}

// An empty list means that nothing has been claimed, while nullopt means that the answer could not
// be had. Callers must not take the second for the first.
task<std::optional<std::vector<std::string>>> battlepassapi::fetch_claimed(const char* script) {
    const auto request = request_to(script, {{"action", "get_claimed"}, {"user_uid", host.account_id()}});
    const json_value record = json_of(co_await host.send(request));
    if (record["status"].text() != "success")
        co_return std::nullopt;
    std::vector<std::string> keys;
    for (const json_value& key : record["claimed_items"].items())
        keys.push_back(key.text());
    co_return keys;
}

task<bool> battlepassapi::refresh_claimed() {
    const auto claimed = co_await fetch_claimed(web_script::battle_pass);
    if (!claimed)
        co_return false;
    // Puts back unlocks missing from this device. Keys that are not in the current season are
    // passed over.
    for (const std::string& key : *claimed)
        if (const strct_item_local* item = find_item_local(seasons.current, key))
            unlock(*item);
    set_all_tire(*claimed);
    co_return true;
}

routine battlepassapi::restore_previous_season() {
    const auto claimed = co_await fetch_claimed(web_script::previous_battle_pass);
    if (!claimed)
        co_return;
    for (const std::string& key : *claimed)
        if (const strct_item_local* item = find_item_local(seasons.previous, key))
            unlock(*item);
}

// Cuts the items into tiers of eight in the order received: 20 items make tiers of 8, 8 and 4. The
// first tier opens at 0 experience, and a later one at the requirement of its first item.
// Rebuilding invalidates pointers obtained earlier from selected().
void battlepassapi::set_all_tire(const std::vector<std::string>& claimed) {
    all_tires.clear();
    for (const strct_item_local& item : allItems) {
        if (all_tires.empty() || all_tires.back().items.size() == strct_tire::capacity)
            all_tires.push_back({.xp_required = all_tires.empty() ? 0 : item.xp_required});
        all_tires.back().items.push_back({item, std::ranges::count(claimed, item.item_key) > 0});
    }
    // The selection survives a rebuild if it still points at an item; otherwise it returns to the
    // first.
    if (!selected())
        last_select_tire = last_select_item = 0;
    on_changed();
}

const strct_base_item* battlepassapi::selected() const {
    // As unsigned values, negative indices become huge and fail the same bounds test.
    const std::size_t tier = last_select_tire, item = last_select_item;
    return tier < all_tires.size() && item < all_tires[tier].items.size() ? &all_tires[tier].items[item]
                                                                          : nullptr;
}

void battlepassapi::select_tire(int tier) {
    if (std::size_t(tier) >= all_tires.size())
        return;
    last_select_tire = tier;
    select_item(0);
}

void battlepassapi::select_item(int item) {
    if (all_tires.empty() || std::size_t(item) >= all_tires[last_select_tire].items.size())
        return;
    last_select_item = item;
    on_changed();
    // An item already claimed or not yet reached is only selected.
    if (state_of(*selected()) != pass_item_state::claimable)
        return;
    if (!all_data_recived())
        show("اطلاعات ضروری هنوز کامل دریافت نشده اند");
    else if (try_claim_item.running())
        show("دریافت ایتم هنوز تکمیل نشده است!");
    else
        try_claim_item.restart(claim_item(selected()->item_local));
}

// The item is taken by value because refresh_claimed rebuilds the tiers while this routine is
// still running.
routine battlepassapi::claim_item(strct_item_local item) {
    const auto request =
        request_to(web_script::battle_pass,
                   {{"action", "claim"}, {"username", host.account_id()}, {"item_key", item.item_key}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok())
        co_return;
    const auto parsed = json_value::parse(reply.body);
    // An empty reply, or one that holds no record, ends the claim; any other is followed by the claimed list.
    if (trim_blanks(reply.body).empty() || (parsed && parsed->is_null())) {
        host.log("Battle pass claim: no reply record");
        co_return;
    }
    const json_value record = parsed.value_or(json_value());
    const std::string& message = record["message"].text();
    if (!record.is_object()) {
        host.log("Battle pass claim: the reply is not JSON: " + reply.body);
    } else if (record["status"].text() == "success") {
        // A stock has to be granted here, since neither unlock nor the claimed list adds one. For
        // a stock the unlock call below does nothing.
        if (is_stock(item))
            add_stock(item);
        unlock(item);
    } else if (message.find("already claimed") == message.npos) {
        host.log("Battle pass claim refused: " + message);
        // Said in place of the word that the claimed list came, which would read as the claim's success.
        show("دریافت این آیتم انجام نشد");
    }
    co_await refresh_claimed();
}

// Safe to repeat, which a stock is not: that is granted only by the claim itself.
void battlepassapi::unlock(const strct_item_local& item) {
    if (is_stock(item) || store.GetInt(item.active_key, 0) == 1)
        return;
    store.set_chksum(item.active_key, 1);
    on_unlocked(item);
}

// With 3 held and a count of 5, the store gets 8 and the event carries 3, so a panel can count up
// from the old number. The store is written before update_missile and the event, so both find the
// new count there.
void battlepassapi::add_stock(const strct_item_local& item) {
    const int before = store.GetInt(item.active_key, 0);
    store.set_chksum(item.active_key, before + item.count, false);
    data_mngr.update_missile(true, "battlepass:" + item.item_key);
    on_stock_gained(item, before);
}

int battlepassapi::xp() const {
    return store.GetInt("xp", 0);
}

bool battlepassapi::is_locked(const strct_tire& tier) const {
    return xp() < tier.xp_required;
}

// The claim is tested first, so a claimed item stays claimed whatever the experience now is.
pass_item_state battlepassapi::state_of(const strct_base_item& item) const {
    if (item.claimed)
        return pass_item_state::claimed;
    return xp() >= item.item_local.xp_required ? pass_item_state::claimable : pass_item_state::unreached;
}

// An item needing 500000 starts to fill at 300000, so 400000 gives 0.5. Indices out of range
// throw.
float battlepassapi::progress_of(int tier, int item) const {
    const auto& items = all_tires.at(tier).items;
    const float required = items.at(item).item_local.xp_required;
    const auto unreached = [this](const strct_base_item& each) {
        return state_of(each) == pass_item_state::unreached;
    };
    // Within a tier, a bar stays empty until the items before it are reached, so two bars never
    // fill at once.
    if (is_locked(all_tires[tier]) || std::any_of(items.begin(), items.begin() + item, unreached))
        return 0;
    // The first item of all fills from zero experience instead. The minimum of 1 avoids dividing
    // by zero when it costs nothing.
    const float span = tier == 0 && item == 0 ? std::max(required, 1.f) : bar_span;
    return std::clamp((float(xp()) - (required - span)) / span, 0.f, 1.f);
}

} // namespace vx
