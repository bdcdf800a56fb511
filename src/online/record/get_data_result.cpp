/*
 * Reads the back end's JSON record into a plain structure, copies its progress into the store, and
 * derives the menu's crate rows from it. Statistics and stocks stay in maps whose keys serve both
 * as the record's field names and as the store's keys. The aircraft check at the end works on the
 * store alone and needs no record.
 */
#include "online/record/get_data_result.h"

#include <algorithm>
#include <limits>

#include "core/safe_calculator.h"
#include "protocol/json_value.h"

namespace vx {

get_data_result get_data_result::from_json(const json_value& record,
                                           const std::vector<std::string>& stock_keys) {
    get_data_result pl{.uid = record["uid"].integer(),
                       .username = record["username"].text(),
                       .user_email = record["user_email"].text(),
                       .user_phone = record["user_phone"].text(),
                       .invite_code = record["invite_code"].text(),
                       .clan_code = record["clan_code"].text(),
                       .displayname = record["displayname"].text(),
                       .xp = record["xp"].integer(),
                       .xp_s1 = record["xp_s1"].integer(),
                       .wincount = record["wincount"].integer(),
                       .loosecount = record["loosecount"].integer(),
                       .noendgame = record["noendgame"].integer(),
                       .match_id = record["match_id"].text(),
                       .ban = record["ban"].integer(),
                       .chat_ban = record["chat_ban"].integer(),
                       .voice_ban = record["voice_ban"].integer(),
                       .ban_reason = record["ban_reason"].text()};
    // The key is the family's name with the faction's number from 0 appended, so a family "f" is
    // read from "f0", "f1" and so on. `copy_progress_to` later stores the value under the same
    // key.
    for (const std::string_view family : statistic::all)
        for (int faction = 0; faction < statistic::factions; ++faction) {
            const std::string key = std::string(family) + std::to_string(faction);
            pl.statistics[key] = record[key].integer();
        }
    for (const std::string& key : stock_keys)
        pl.stocks[key] = record[key].integer();
    // The record numbers its slots from 1 and the array from 0: "boxsize1" ends up in `crates[0]`.
    // Sizes are forced into 0 to 2, so 7 becomes 2 and -1 becomes 0.
    for (int slot = 1; slot <= crate_slots; ++slot) {
        const std::string number = std::to_string(slot);
        pl.crates[slot - 1] = {crate_status(record["boxstatus" + number].integer()),
                               std::clamp(record["boxsize" + number].integer(), 0, 2),
                               record["boxopentime" + number].text()};
    }
    return pl;
}

// Three values change their names on the way: `displayname` is stored as "name", `invite_code` as
// "player_uniqe_code" and `clan_code` as "player_clan_code".
void get_data_result::copy_progress_to(safeCalculator& store) const {
    const auto put = [&](std::string_view key, const auto& value) { store.set_chksum(key, value, false); };
    put("name", displayname);
    put("user_email", user_email);
    put("user_phone", user_phone);
    put("xp", xp);
    put("xp_s1", xp_s1);
    put("wincount", wincount);
    put("loosecount", loosecount);
    put("ban", ban);
    put("chat_ban", chat_ban);
    put("voice_ban", voice_ban);
    put("ban_reason", ban_reason);
    put("uid", uid);
    put("player_uniqe_code", invite_code);
    put("player_clan_code", clan_code);
    for (const auto& [key, value] : statistics)
        put(key, value);
}

// Puts at most one opening crate first, then the closed ones by ascending slot. With slot 2
// opening in 90 seconds and slots 1 and 3 closed, the rows are 2 (opening, 90 s), 1 (waiting), 3
// (waiting); with no crate opening, closed ones are ready to start. The search runs from the
// highest slot down and stops at the first hit, so of two opening crates the higher slot is shown.
// An opening time already past gives 0 seconds, not a negative count.
std::vector<supply_row> supply_rows(const get_data_result& record, date_time now) {
    using enum supply_row::kind;
    std::vector<supply_row> rows;
    for (int slot = crate_slots; slot >= 1 && rows.empty(); --slot) {
        const crate_slot& crate = record.crates[slot - 1];
        if (const auto opens = parse_date_time(crate.opentime);
            opens && crate.status == crate_status::opening)
            rows.push_back({opening, slot, crate.size, std::max(seconds(*opens - now), seconds(0))});
    }
    // Must be settled before the loop below adds rows, because it is read from whether the list is
    // still empty.
    const supply_row::kind closed = rows.empty() ? ready_to_start : waiting;
    for (int slot = 1; slot <= crate_slots; ++slot)
        if (record.crates[slot - 1].status == crate_status::closed)
            rows.push_back({closed, slot, record.crates[slot - 1].size});
    return rows;
}

// A choice outside its shelter's range is replaced by the fallback, and one inside is left
// unwritten. A missing choice reads as 0, so it becomes 3 or 5 where the range starts there, but
// stays as it is for "ch_airport_nm_airplane_shelter1", where 0 is allowed and 3 would be reset to
// 0.
void chk_validity_airplane(safeCalculator& store) {
    struct shelter {
        const char* key;
        int lowest, highest, fallback;
    };
    using limits = std::numeric_limits<int>;
    // `limits::min()` and `limits::max()` leave that end of the range open. Each fallback has to
    // lie within its own range, or the check would rewrite it on every run.
    constexpr shelter shelters[] = {{"ch_airport_nm_airplane_shelter0", 3, limits::max(), 3},
                                    {"ch_airport_nm_airplane_shelter1", limits::min(), 2, 0},
                                    {"us_airport_nm_airplane_shelter1", 5, limits::max(), 5},
                                    {"ru_airport_nm_airplane_shelter1", 5, limits::max(), 5},
                                    {"ru_airport_nm_airplane_shelter2", 5, limits::max(), 5},
                                    {"nz_airport_nm_airplane_shelter0", 3, limits::max(), 3},
                                    {"is_dron_nm_dron_pos2", 1, limits::max(), 1},
                                    {"is_dron_nm_dron_pos3", 3, limits::max(), 3}};
    for (const shelter& each : shelters)
        if (const int model = store.GetInt(each.key, 0); model < each.lowest || model > each.highest)
            store.set_chksum(each.key, each.fallback, false);
    store.flush();
}

} // namespace vx
