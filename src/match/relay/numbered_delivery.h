// Makes commands take effect exactly once. The server sends a numbered message until it is acknowledged, also
// across a reconnect; a money transfer carries a number of its sender's, who repeats it until it comes back.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "match/match_part.h"

namespace vx {

class numbered_delivery : public match_part {
public:
    enum class arrival { refused, duplicate, first };

    explicit numbered_delivery(server_base& sv);

    // Acknowledges a message that is refused or a repeat at once; a first copy is acknowledged by the
    // caller once it has carried it out, so that every copy is acknowledged exactly once. `after_the_end`:
    // taken also once the match has ended here, while its battle stands.
    arrival accept(const std::string& room_id, int number, bool after_the_end = false);
    void acknowledge(int number);

    // A new own number, which is pending until `confirm`. Nothing when the slot has used up its numbers in
    // this run of the app.
    std::optional<int> create_unit_count_must_send();
    bool is_pending(int own_number) const { return list_all_msg_must_send.contains(own_number); }
    void confirm(int own_number) { list_all_msg_must_send.erase(own_number); }

    // Each is true only the first time in a match.
    bool first_transfer(int own_number) { return list_all_recive_money.insert(own_number).second; }
    bool first_placement(const std::string& id) { return list_all_recive_building.insert(id).second; }

private:
    std::unordered_set<int> list_all_recive_msg, list_all_recive_money, list_all_msg_must_send,
        list_selected_int;
    std::unordered_set<std::string> list_all_recive_building;
    // How many of `list_selected_int` each slot's ten thousand holds, by its first number.
    std::unordered_map<int, int> made_in_slot;
    int count_msg_must_send = 0;
};

} // namespace vx
