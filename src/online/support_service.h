// The occasional requests: the update check, the cloud restore and the report of other players.
#pragma once

#include "online/back_end.h"

namespace vx {

struct player_report {
    std::string roomid;
    std::vector<std::string> players; // account ids
    bool fosh = false, underage = false, cheat = false, other = false;
    std::string detailes;
};

class support_service : public web_client {
public:
    using web_client::web_client;

    // False when the back end could not be asked. An answer sets `update_checked`.
    task<bool> uptavaible();
    // Asks unless an answer has come since the menu last opened; a failed check asks again.
    void chkupdateavaible();
    bool update_checked = false;
    event<> on_update_available;

    // Writes the back end's saved values into the store. Its button is disabled while `restoring`.
    void getdata();
    bool restoring() const { return restore.running(); }
    event<> on_restored;

    // Gives the text for the report button.
    task<std::string> act_report(player_report report);

private:
    routine get_data();
    routine check_update();

    routine_slot restore, update_check;
};

// A version text as a number; nothing when it is not one.
std::optional<float> TryParseVersion(std::string_view text);

} // namespace vx
