// What is the same for every player: the settings file, the computer players' identities and the game
// servers. Each is fetched at most once in a run; after a failure the next call tries again.
#pragma once

#include "core/content/computer_identities.h"
#include "online/back_end.h"

namespace vx {

struct server_Info {
    std::string uid;
    std::string server_ip;
    std::string server_port;
};

class shared_downloads : public web_client {
public:
    // Writes the first-run defaults.
    explicit shared_downloads(back_end& host);

    // Writes the built-in settings, unless a settings file has replaced them.
    void set_first_tmpdata();
    routine load_setting_file();
    // Time for the menu to look at its locks again.
    event<> on_settings;

    // The downloaded list, else the one stored by an earlier run once a download has failed, else the
    // built-in one: never fewer than three.
    std::vector<strct_ai_player> list_ai_players;
    routine get_data_bot();
    void get_bot_name();
    // Takes the list that the last download stored, when it is still good.
    void HandleAIPlayerData();

    // The first is also stored as "server_ip" and "server_port".
    std::vector<server_Info> servers;
    bool sv_adress_geted = false;
    routine get_sv_multiaddress_enum();

    // The settings that the back end holds apart from the file, each written under its own name. Failures
    // change nothing and say nothing.
    routine get_data_sv();
    // The text without any "[" or "]".
    static std::string fixJson(std::string_view text);
    // The member as a 32-bit int, whether written as a number or as text; 0 when it is missing or is not a
    // whole number.
    static int get_int_from_string_key(std::string_view name, const json_value& node);

private:
    bool take_ai_players(const json_value& list);
    task<void> read_setting_file();

    // A download is under way; it is cleared a second after the download ends.
    bool try_get_var_file = false;
    bool get_var_file = false;
    bool geted_bot = false;
};

} // namespace vx
