// Starts and empties the supply crates that the back end keeps. `supply_rows` says what there is to tap.
#pragma once

#include "online/back_end.h"

namespace vx {

class data_controller;

class crate_service : public web_client {
public:
    crate_service(back_end& host, data_controller& data_mngr) : web_client(host), data_mngr(data_mngr) {}

    void opening_supply(int nm_box);
    void get_supply(int nm_box, int size);

    // The back end has given up a crate of this size. The listener draws its contents into the store, and
    // then calls `data_controller::update_missile` with `update` set.
    event<int> on_crate_opened;

private:
    routine opening_supply_enum(int nm_box);
    routine get_supply_enum(int nm_box, int size);

    data_controller& data_mngr;
    routine_slot geting_supply;
};

} // namespace vx
