#include "match/relay/numbered_delivery.h"

#include "engine/world.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr int numbers_per_slot = 10000;

} // namespace

numbered_delivery::numbered_delivery(server_base& owner) : match_part(owner) {
    // Object ids start again with every match, and so do a restarted server's numbers; and a player who was
    // in another slot last time draws from another player's numbers now. What was handled in the last match
    // would drop what this one sends under the same number or id. The own numbers, made and pending, stay.
    sv.on_match_left.subscribe(*this, [this] {
        list_all_recive_msg.clear();
        list_all_recive_money.clear();
        list_all_recive_building.clear();
    });
}

numbered_delivery::arrival numbered_delivery::accept(const std::string& room_id, int number,
                                                     bool after_the_end) {
    const bool stands = after_the_end ? sv.battle_stands(room_id) : sv.in_online_battle(room_id);
    if (stands && list_all_recive_msg.insert(number).second)
        return arrival::first;
    acknowledge(number);
    return stands ? arrival::duplicate : arrival::refused;
}

void numbered_delivery::acknowledge(int number) {
    sv.connection.send(to_server::msg_recive{number});
}

// Four random digits after the slot's own ten thousand, drawn again while taken. The draw is a look's: only
// the sender makes it, so the rules' own draws stay alike on every copy.
std::optional<int> numbered_delivery::create_unit_count_must_send() {
    const int first = numbers_per_slot + match.myindex * numbers_per_slot;
    int& made = made_in_slot[first];
    if (made >= numbers_per_slot)
        return std::nullopt;
    int number = 0;
    do {
        number = first;
        for (const int weight : {1000, 100, 10, 1})
            number += in.cosmetic.range(0, 10) * weight;
    } while (list_selected_int.contains(number));
    list_selected_int.insert(number);
    ++made;
    list_all_msg_must_send.insert(number);
    return count_msg_must_send = number;
}

} // namespace vx
