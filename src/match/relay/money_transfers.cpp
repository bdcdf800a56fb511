#include "match/relay/money_transfers.h"

#include <algorithm>

#include "core/player/pl_controller.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr int amount_step = 1000, largest_amount = 6000;

} // namespace

money_transfers::money_transfers(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::recive_money>([this](auto& m) {
        if (is_news_for_me(m.room_id, m.number, m.body))
            sv.myplctrl()->set_data_money(m.body);
    });
    link.on<to_client::sendmoneyally>([this](auto& m) {
        if (is_news_for_me(m.room_id, m.number, m.body))
            recive_moneyally(m.body.money);
    });
    link.on<to_client::reqmoneyally>([this](auto& m) { recive_reqmoneyally(m.amount); });
    sv.on_match_left.subscribe(*this, [this] {
        stop_routines();
        recivedreqmoney = false;
    });
}

bool money_transfers::calculate_exchange() const {
    return room_size(match.selectedmode) == 4 && !match.its_replay;
}

void money_transfers::plus_money_ally() {
    nm_money_ally_mustsend = std::min(nm_money_ally_mustsend + amount_step, largest_amount);
}

void money_transfers::mines_money_ally() {
    nm_money_ally_mustsend = std::max(nm_money_ally_mustsend - amount_step, amount_step);
}

// By team and not by slot, since a computer ally can sit anywhere.
const player_model* money_transfers::ally() const {
    for (const player_model& each : match.room.players)
        if (each.teamtag == match.team_tag && each.netid != match.mynetid)
            return &each;
    return nullptr;
}

template <class Message>
bool money_transfers::send_until_confirmed(strct_money transfer) {
    const auto number = sv.delivery.create_unit_count_must_send();
    if (!number)
        return false;
    transfer.nm_msg_delivery = *number;
    run(send_msg_retry<Message>(std::move(transfer)));
    return true;
}

template <class Message>
routine money_transfers::send_msg_retry(strct_money transfer) {
    for (seconds pause = 10s; sv.delivery.is_pending(transfer.nm_msg_delivery) && !match.game_end;
         pause = 5s) {
        sv.connection.send(Message{sv.room.roomid, match.mynetid, transfer});
        co_await wait(pause);
    }
}

void money_transfers::sv_send_money(strct_money report) {
    send_until_confirmed<to_server::send_money>(std::move(report));
}

bool money_transfers::give(int amount) {
    pl_controller* player = sv.myplctrl();
    if (!player || !ally() || match.game_end)
        return false;
    if (amount > 0 && player->money.spendable(game_time()) < amount) {
        sv.show_msg("پول شما کافی نیست");
        return false;
    }
    if (match.offline_mode) {
        player->pay(ally()->netid, amount);
        sv.show_msg("ارسال شد");
    } else if (!send_until_confirmed<to_server::sendmoneyally>(
                   {.id_hacked = match.mynetid, .id_recive = ally()->netid, .money = amount})) {
        return false;
    }
    player->money.reduce_money_safe(amount);
    return true;
}

bool money_transfers::send_moneyally() {
    return give(nm_money_ally_mustsend);
}

void money_transfers::send_reqmoneyally() {
    if (match.offline_mode)
        sv.show_msg("درخواست ارسال شد");
    else if (ally())
        sv.connection.send(to_server::reqmoneyally{
            sv.room.roomid,
            match.mynetid,
            {.id_hacked = match.mynetid, .id_recive = ally()->netid, .money = nm_money_ally_mustsend}});
}

bool money_transfers::send_acceptmoneyally() {
    if (recivedreqmoney && give(nm_money_ally_reg))
        recivedreqmoney = false;
    return !recivedreqmoney;
}

// A gift of nothing is the refusal.
void money_transfers::rejectsendmoneyally() {
    if (std::exchange(recivedreqmoney, false))
        give(0);
}

bool money_transfers::is_news_for_me(const std::string& room_id, int number, const strct_money& transfer) {
    const auto came = sv.delivery.accept(room_id, number);
    if (came == numbered_delivery::arrival::refused)
        return false;
    if (transfer.id_hacked == match.mynetid)
        sv.delivery.confirm(transfer.nm_msg_delivery);
    return came == numbered_delivery::arrival::first && transfer.id_recive == match.mynetid &&
           sv.delivery.first_transfer(transfer.nm_msg_delivery);
}

void money_transfers::recive_reqmoneyally(int amount) {
    if (sv.chk_not_in_battle_online() || amount <= 0)
        return;
    nm_money_ally_reg = amount;
    recivedreqmoney = true;
    sv.show_msg("متحد شما در خواست پول کرده است");
}

void money_transfers::recive_moneyally(int amount) {
    if (amount <= 0)
        return sv.show_msg("درخواست پول شما رد شد");
    sv.myplctrl()->money.add_safe_money(amount);
    sv.show_msg(std::to_string(amount) + " از متحد شما دریافت شد");
}

} // namespace vx
