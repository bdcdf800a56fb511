// Invitations: the player's own code and count, entering a friend's code, and the factions that both unlock.
#pragma once

#include <array>

#include "online/back_end.h"

namespace vx {

struct invite_reward {
    int invitations; // 0 for the reward for entering a code
    int faction;
    const char* key;
};

inline constexpr std::array<invite_reward, 4> invite_rewards{
    {{0, 1, "ch_country"}, {5, 4, "ru_country"}, {7, 2, "usa_country"}, {10, 6, "eu_country"}}};

enum class reward_state { out_of_reach, available, taken };

struct invite_progress {
    const invite_reward* next = nullptr; // none when all are taken
    float fill = 1;
    std::string text;
};

class invite_mngr : public web_client {
public:
    using web_client::web_client;

    // Fetches the code and the count, and then raises `on_open`.
    void chk_invite_avaible();
    void SendInviteCode(const std::string& code);
    void get_reward(const invite_reward& reward);

    std::string mycode;
    int count_invite() const;
    reward_state state_of(const invite_reward& reward) const;
    invite_progress progress() const;
    // Whether the send button is enabled. Once the code's faction is taken, it never is.
    bool can_enter_code() const;

    // Time to show the panel.
    event<> on_open;
    // Any of the above may read differently.
    event<> on_changed;

private:
    http_request request_for(const char* stuff, const std::string* code) const;
    routine check_player();
    routine set_invite_code(std::string code);

    bool sending = false;
    // A code request has ended since the count was last fetched: the send button is open again, even after
    // an accepted code, until the next fetch shows the code's reward.
    bool code_answered = false;
    double next_code_at = 0;
};

} // namespace vx
