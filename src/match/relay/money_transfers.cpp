/*
 * Carries money between players as numbered messages that are resent until confirmed. A transfer
 * gets its number from `sv.delivery` and goes out at once, and a retry routine repeats it while it
 * is pending. The server's copy returns to the sender too, and receive takes that as the
 * confirmation. On arrival a message passes two filters: its own number rules out duplicates, and
 * is_first rules out a transfer that was resent under a new message number. Requests for money
 * take a simpler way, without number or retry.
 */
#include "match/relay/money_transfers.h"

#include <algorithm>

#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "match/server_base.h"
#include "protocol/json.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr int amount_step = 1000, largest_amount = 6000;

} // namespace

money_transfers::money_transfers(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::recive_money>([this](auto& m) {
        const std::string record = to_json(m.body);
        const arrival came = receive(m.room_id, m.number, m.body);
        if (came == arrival::duplicate)
            return addmsg("recive duplicate _msg money:" + std::to_string(m.number) + "   " + record);
        if (came == arrival::refused)
            return;
        // Every copy counts what moved; only the receiver's takes it.
        if (is_first(m.body))
            sv.myplctrl()->set_data_money(m.body);
        // Acknowledges the message and not the transfer, so it is also due when is_first has
        // turned the transfer down.
        sv.delivery.acknowledge(m.number);
        addmsg("recive data money:" + record);
    });
    link.on<to_client::sendmoneyally>([this](auto& m) {
        const std::string record = to_json(m.body);
        addmsg("recive money ally for room:" + m.room_id + " nm msg:" + std::to_string(m.number) +
               " data:" + record);
        const arrival came = receive(m.room_id, m.number, m.body);
        if (came == arrival::duplicate)
            return addmsg("recive duplicate msg money ally:" + std::to_string(m.number) + "   " + record);
        if (came == arrival::refused)
            return;
        // is_first stands at the front so that it runs on every copy, not just the receiver's.
        if (is_first(m.body) && sv.myplctrl()->believe_transfer(m.body) && m.body.id_recive == match.mynetid)
            recive_moneyally(m.body.money);
        sv.delivery.acknowledge(m.number);
        addmsg("recive data money ally:" + record);
    });
    link.on<to_client::reqmoneyally>([this](auto& m) { recive_reqmoneyally(m.amount); });
    sv.on_match_left.subscribe(*this, [this] {
        stop_routines();
        // A request left open must not be answered in the next match.
        recivedreqmoney = false;
    });
}

bool money_transfers::calculate_exchange() const {
    return room_size(match.selectedmode) == 4 && !match.its_replay;
}

void money_transfers::plus_money_ally() {
    // Stops at the top: from 6000 another step gives min(7000, 6000) = 6000.
    nm_money_ally_mustsend = std::min(nm_money_ally_mustsend + amount_step, largest_amount);
}

void money_transfers::mines_money_ally() {
    // The lowest choice is one step, 1000, because an amount of 0 would read as a refusal.
    nm_money_ally_mustsend = std::max(nm_money_ally_mustsend - amount_step, amount_step);
}

// The room player paired with the local seat: 0 with 1, and 2 with 3. Without one nothing is sent, for a gift
// to nobody would only take the money.
const player_model* money_transfers::ally() const {
    const auto& players = match.room.players;
    if (match.myindex < 0 || match.myindex > 3 || std::size_t(match.myindex ^ 1) >= players.size())
        return nullptr;
    // Points into the room's player list, so it should be used at once and not kept over a wait.
    return &players[std::size_t(match.myindex ^ 1)];
}

// Returns false, with nothing sent, when no delivery number is to be had. The retry routine gets
// the transfer with its number already in it, so each repeat can be recognised as the same
// transfer.
template <class Message>
bool money_transfers::send_until_confirmed(strct_money transfer) {
    const auto number = sv.delivery.create_unit_count_must_send();
    if (!number)
        return false;
    transfer.nm_msg_delivery = *number;
    sv.connection.send(Message{sv.room.roomid, account(), transfer});
    run(send_msg_retry<Message>(std::move(transfer)));
    return true;
}

// The pending test comes before each wait, and the resend after it.
template <class Message>
routine money_transfers::send_msg_retry(strct_money transfer) {
    // The first repeat goes out ten seconds after the original, five here and five in the loop. A
    // confirmation after seven seconds still lets that one repeat go, since the test was made at
    // five; the loop then ends.
    co_await wait(5s);
    while (sv.delivery.is_pending(transfer.nm_msg_delivery) && !match.game_end) {
        co_await wait(5s);
        sv.connection.send(Message{sv.room.roomid, account(), transfer});
        if constexpr (std::is_same_v<Message, to_server::send_money>)
            addmsg("retry send money to server");
        else
            addmsg("retry send money ally to server" + to_json(transfer) +
                   (sv.delivery.is_pending(transfer.nm_msg_delivery) ? " pending" : " confirmed"));
    }
}

void money_transfers::sv_send_money(strct_money report) {
    send_until_confirmed<to_server::send_money>(std::move(report));
    addmsg("send money to server");
}

// The amount goes through the store under `key`, and the message reads it from there; a refusal gives 0.
bool money_transfers::give(std::string_view key, int amount) {
    pl_controller* player = sv.myplctrl();
    if (!player || !ally() || match.game_end)
        return false;
    // A refusal, with amount 0, skips this test and can be sent without any money.
    if (amount > 0 && player->money.spendable(game_time()) < amount) {
        sv.show_msg("پول شما کافی نیست");
        return false;
    }
    amount = std::abs(amount);
    if (!key.empty())
        store.set_chksum(key, amount);
    // Without a server there is no one to confirm the gift, so the money is taken straight away.
    if (match.offline_mode) {
        player->money.reduce_money_safe(amount);
        sv.show_msg("ارسال شد");
        return true;
    }
    const strct_money gift{.id_hacked = account(),
                           .id_recive = ally()->username,
                           .money = key.empty() ? 0 : store.GetInt(key, amount)};
    // Must come before the money is taken: if no number is free, the player keeps the money and
    // may try again.
    if (!send_until_confirmed<to_server::sendmoneyally>(gift))
        return false;
    player->money.reduce_money_safe(amount);
    addmsg("send money ally to server" + to_json(gift));
    return true;
}

bool money_transfers::send_moneyally() {
    return give("money_ally_mustsend", nm_money_ally_mustsend);
}

// The request is sent once; if it is lost, the player has to ask again.
void money_transfers::send_reqmoneyally() {
    if (match.offline_mode)
        sv.show_msg("درخواست ارسال شد");
    else if (ally()) {
        // Uses the same store key as send_moneyally, so a gift and a request overwrite each
        // other's amount there.
        store.set_chksum("money_ally_mustsend", std::abs(nm_money_ally_mustsend));
        sv.connection.send(to_server::reqmoneyally{sv.room.roomid,
                                                   account(),
                                                   {.id_hacked = account(),
                                                    .id_recive = ally()->username,
                                                    .money = store.GetInt("money_ally_mustsend", 0)}});
    }
}

bool money_transfers::send_acceptmoneyally() {
    // The request is closed only when the gift has gone out. If give fails, for lack of money say,
    // it stays open and the result is false; with no request open the result is true.
    if (recivedreqmoney && give("nm_money_ally_reg", nm_money_ally_reg))
        recivedreqmoney = false;
    return !recivedreqmoney;
}

// A gift of nothing is the refusal.
void money_transfers::rejectsendmoneyally() {
    // Cleared before sending, so a second press sends no second refusal.
    if (std::exchange(recivedreqmoney, false))
        give("", 0);
}

money_transfers::arrival money_transfers::receive(const std::string& room_id, int number,
                                                  const strct_money& transfer) {
    const arrival came = sv.delivery.accept(room_id, number);
    // A copy of one's own transfer confirms it, even a duplicate.
    if (came != arrival::refused && transfer.id_hacked == account())
        sv.delivery.confirm(transfer.nm_msg_delivery);
    return came;
}

// Its number is one of the giver's slot's own, which the game server makes sure of.
bool money_transfers::is_first(const strct_money& transfer) {
    // The ten-thousands name the giver's slot, counted from one: 20003 / 10000 = 2 fits slot 1. A
    // number that does not fit is turned down before first_transfer is asked about it.
    return transfer.nm_msg_delivery / 10000 == match.slot_of(transfer.id_hacked) + 1 &&
           sv.delivery.first_transfer(transfer.nm_msg_delivery);
}

void money_transfers::recive_reqmoneyally(int amount) {
    if (sv.chk_not_in_battle_online() || amount <= 0)
        return;
    // A newer request replaces the amount of one still unanswered.
    nm_money_ally_reg = amount;
    recivedreqmoney = true;
    sv.show_msg("متحد شما در خواست پول کرده است");
}

void money_transfers::recive_moneyally(int amount) {
    // The other end of rejectsendmoneyally: a gift of 0 tells the asker that the ally refused, and
    // no money is added.
    if (amount <= 0)
        return sv.show_msg("درخواست پول شما رد شد");
    sv.myplctrl()->money.add_safe_money(amount);
    sv.show_msg(std::to_string(amount) + " از متحد شما دریافت شد");
}

} // namespace vx
