// The battle pass: the season's items in tiers, claiming them, and putting their rewards into the store.
#pragma once

#include "core/content/battle_pass_season.h"
#include "online/back_end.h"

namespace vx {

class data_controller;

struct strct_base_item {
    // With the experience and track that the back end gives it.
    strct_item_local item_local;
    bool claimed = false;
};

struct strct_tire {
    static constexpr std::size_t capacity = 8;

    int xp_required = 0;
    std::vector<strct_base_item> items; // the last tier may have fewer
};

enum class pass_item_state { unreached, claimable, claimed };

class battlepassapi : public web_client {
public:
    battlepassapi(back_end& host, data_controller& data_mngr, battle_pass_seasons seasons)
        : web_client(host), data_mngr(data_mngr), seasons(std::move(seasons)) {}

    // Fetches the season, restores unlocks that the device has lost, and raises `on_open`.
    void Starter();
    // For taps: these select, and claim the item if it can be claimed. A tier selects its first item.
    // A redraw must not call them, or a refused claim would be sent again and again.
    void select_tire(int tier);
    void select_item(int item);

    std::vector<strct_tire> all_tires;
    int last_select_tire = 0, last_select_item = 0;
    // Null before the season has arrived.
    const strct_base_item* selected() const;
    bool is_locked(const strct_tire& tier) const;
    pass_item_state state_of(const strct_base_item& item) const;
    // The bar of an unreached item, from 0 to 1.
    float progress_of(int tier, int item) const;

    // Time to show the screen.
    // Whether the start-up sequence has delivered the player record; until then nothing is claimed.
    std::function<bool()> all_data_recived = [] { return true; };

    event<> on_open;
    // The tiers or the selection have changed.
    event<> on_changed;
    // For the unlock notice.
    event<const strct_item_local&> on_unlocked;
    // For the reward panel, with the count before the gain. The stock is already added and on its way up.
    event<const strct_item_local&, int> on_stock_gained;

private:
    http_request request_to(const char* script, http_fields fields) const;
    routine open_season();
    task<std::optional<std::vector<std::string>>> fetch_claimed(const char* script);
    task<bool> refresh_claimed();
    routine restore_previous_season();
    void set_all_tire(const std::vector<std::string>& claimed);
    routine claim_item(strct_item_local item);
    void unlock(const strct_item_local& item);
    void add_stock(const strct_item_local& item);
    int xp() const;

    data_controller& data_mngr;
    const battle_pass_seasons seasons;
    std::vector<strct_item_local> allItems;
    routine_slot try_claim_item;
};

} // namespace vx
