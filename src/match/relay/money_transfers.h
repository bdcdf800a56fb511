// Money between players: gifts and requests between allies, which the battle screen's money panel drives, and
// the reports of hacks and spies.
#pragma once

#include "match/match_part.h"
#include "match/relay/numbered_delivery.h"
#include "protocol/commands.h"

namespace vx {

struct player_model;

class money_transfers : public match_part {
public:
    explicit money_transfers(server_base& sv);

    // Whether the mode has the money panel: the ranked and the friends' two against two.
    bool calculate_exchange() const;

    // The amount chosen in the panel, from 1000 to 6000.
    int nm_money_ally_mustsend = 1000;
    void plus_money_ally();
    void mines_money_ally();

    // The ally has asked for `nm_money_ally_reg`, and waits for the answer.
    bool recivedreqmoney = false;
    int nm_money_ally_reg = 0;

    // Each says on the battle screen what happened. The panel closes, unless one gives false.
    bool send_moneyally();
    void send_reqmoneyally();
    bool send_acceptmoneyally();
    void rejectsendmoneyally();

    // Online only; from the victim's copy.
    void sv_send_money(strct_money report);

private:
    const player_model* ally() const;
    using arrival = numbered_delivery::arrival;
    bool give(std::string_view key, int amount);
    template <class Message>
    bool send_until_confirmed(strct_money transfer);
    template <class Message>
    routine send_msg_retry(strct_money transfer);
    arrival receive(const std::string& room_id, int number, const strct_money& transfer);
    bool is_first(const strct_money& transfer);
    void recive_reqmoneyally(int amount);
    void recive_moneyally(int amount);
};

} // namespace vx
