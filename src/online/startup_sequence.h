// What the menu fetches when it starts, in order, and again until the player record has arrived.
// It blocks nothing: while it tries, the offline modes can be played.
#pragma once

#include <functional>

#include "online/back_end.h"

namespace vx {

class online_services;

enum class menu_entry {
    sign_in_screens,
    start_button, // the player starts the menu with one tap
    start_at_once,
};

class startup_sequence : public web_client {
public:
    startup_sequence(back_end& host, online_services& online);

    // How the menu begins. Starting it means calling `get_all_req`.
    menu_entry chksingup();
    // When set, a profile without an account skips the sign-in screens and becomes a guest of this name.
    std::string developer_name;

    // Stops a running sequence and begins anew.
    void get_all_req();
    // For when a battle loads.
    void stop() { enum_req_all.stop(); }

    // The data panel shows while this runs, with `progress` on its bar.
    bool running() const { return enum_req_all.running(); }
    float progress = 0;

    // From the first whole pass on. It gates the game server's login and the online search.
    bool all_data_recived = false;
    // Taken from the store at the end of every pass: a running online match is lost once the device has no
    // network.
    bool loose_for_no_internet = false;
    // After every whole pass: time to log in to the game server.
    event<> on_data_complete;
    // Whether the game is in a battle, from its load on: no pass begins then.
    std::function<bool()> in_battle;

    // Whether the back end, or else the page in "chknetsite", answers within 3 s.
    task<bool> CheckInternetConnection();

private:
    routine base_all_req();
    routine one_pass();

    online_services& online;
    routine_slot enum_req_all;
};

} // namespace vx
