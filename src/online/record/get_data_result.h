// The player record as the back end keeps it, and what the menu's crate row shows of it.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/math.h"
#include "protocol/date_time.h"
#include "protocol/web_api.h"

namespace vx {

class json_value;
class safeCalculator;

struct crate_slot {
    crate_status status = crate_status::none;
    int size = 0; // 0 small, 1 medium, 2 large
    std::string opentime;
};

struct get_data_result {
    int uid = 0;
    std::string username; // the account id
    std::string user_email, user_phone;
    std::string invite_code, clan_code;
    std::string displayname;
    int xp = 0, xp_s1 = 0;
    int wincount = 0, loosecount = 0;
    // Both by their store keys.
    std::map<std::string, int> statistics, stocks;
    std::array<crate_slot, crate_slots> crates;
    int noendgame = 0;    // 1 while a started match has no result
    std::string match_id; // of the match that was started last
    int ban = 0, chat_ban = 0, voice_ban = 0;
    std::string ban_reason;

    // What the object lacks keeps its default.
    static get_data_result from_json(const json_value& record, const std::vector<std::string>& stock_keys);
    // Everything but the stocks, of which the device may have the newer count. It does not flush.
    void copy_progress_to(safeCalculator& store) const;
};

struct supply_row {
    enum class kind {
        ready_to_start, // a tap starts it
        opening,        // counts down, and can then be emptied
        waiting,        // for another to be emptied first
    };
    kind state = kind::ready_to_start;
    int nm_box = 0; // from 1
    int size = 0;
    seconds time_left{0};
};

// In the order in which they are shown. A crate whose opening time cannot be read is left out.
std::vector<supply_row> supply_rows(const get_data_result& record, date_time now);

// Replaces stored aircraft and drone choices that their shelters cannot hold.
void chk_validity_airplane(safeCalculator& store);

} // namespace vx
