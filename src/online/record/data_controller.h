// Keeps the player record and the store in step: the player check, the record's download into the store, and
// the upload of the stocks that battles spend and rewards add to.
#pragma once

#include "online/back_end.h"
#include "online/record/get_data_result.h"

namespace vx {

class account_session;
class match_reports;

class data_controller : public web_client {
public:
    data_controller(back_end& host, account_session& session, match_reports& matches);

    // As last downloaded; empty before.
    get_data_result pl;
    bool user_data_recive = false;
    // The store holds a new record: time to refresh the profile, the ban panel and the crate row.
    event<> on_record;

    // The coordinator's faction, which the check takes a copy of: the check sends that copy, and the start-up
    // sequence's check, which starts `chkuserhast` directly, sends the copy of the last `chkuser`.
    std::function<int()> coordinator_faction;
    int nm_country = 0;

    // Takes the coordinator's faction, then fetches the record unless it has arrived.
    void chkuser();
    // Fetches the record again.
    void refresh();
    routine chkuserhast();
    // Marks a guest as a full account on this device, once the back end has answered.
    void link_account();

    // With `update` the record is fetched again afterwards. Until the upload is confirmed, no record
    // overwrites the device's counts.
    void update_missile(bool update, const std::string& reason);

    // Reads a player record from its text; nothing in the game calls it. A text that is not one JSON object
    // throws std::invalid_argument.
    get_data_result CreateFromJSON(std::string_view json) const;

private:
    http_request announcement(const char* stuff) const;
    routine get_data_pl();
    void initilizeplayerdata(bool stocks_moved_meanwhile);
    routine linkit();
    bool holds_own_stocks() const;
    http_fields stock_fields() const;
    routine uptmissile();

    account_session& session;
    match_reports& matches;
    const std::vector<std::string> stock_keys;
    // Counts the uploads that were begun or confirmed, so that a record which crossed one is known to be
    // stale.
    int stock_events = 0;
    std::string upload_reason;
    bool refresh_after_upload = false;
    routine_slot uploading;
};

} // namespace vx
