#include "match/relay/numbered_delivery.h"

#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr int numbers_per_slot = 10000;

} // namespace

numbered_delivery::numbered_delivery(server_base& owner) : match_part(owner) {
    // Object ids start again with every match, and so do a restarted server's numbers.
    sv.on_match_left.subscribe(*this, [this] {
        list_all_recive_msg.clear();
        list_all_recive_money.clear();
        list_all_msg_must_send.clear();
        list_all_recive_building.clear();
        count_msg_must_send = 0;
    });
}

numbered_delivery::arrival numbered_delivery::accept(const std::string& room_id, int number) {
    acknowledge(number);
    if (!sv.in_online_battle(room_id))
        return arrival::refused;
    return list_all_recive_msg.insert(number).second ? arrival::first : arrival::duplicate;
}

void numbered_delivery::acknowledge(int number) {
    sv.connection.send(to_server::msg_recive{number});
}

std::optional<int> numbered_delivery::create_unit_count_must_send() {
    if (count_msg_must_send == numbers_per_slot)
        return std::nullopt;
    const int number = (match.myindex + 1) * numbers_per_slot + count_msg_must_send++;
    list_all_msg_must_send.insert(number);
    return number;
}

} // namespace vx
