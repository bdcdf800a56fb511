// Renames the player, and reserves special names.
#pragma once

#include "online/back_end.h"

namespace vx {

class data_controller;

class name_service : public web_client {
public:
    name_service(back_end& host, data_controller& data_mngr) : web_client(host), data_mngr(data_mngr) {}

    void change_name(const std::string& name);
    // The older rename, whose back end answers only "updated" or "cantupdate".
    void changename(const std::string& name);
    // Reserves the name if it is free, and then takes it.
    void chk_special_name_func(const std::string& name);
    // Reserves the name without asking first whether it is free, and then takes it.
    void BuySpecialNameFunc(const std::string& name);

    // The back end has answered, one way or the other: the rename panel closes, and "name" may have changed.
    event<> on_rename_answered;
    // For the rename panel's own message line.
    event<const std::string&> on_panel_message;

private:
    routine ChangeNameNew(std::string name);
    void HandleChangeNameResponse(std::string_view word, const std::string& name);
    routine older_rename(std::string name);
    routine chk_special_name(std::string name);
    routine BuySpecialName(std::string name);
    // False, with the reason shown, unless the reply is the `expected` word.
    task<bool> special_name_step(const char* stuff, std::string name, const char* expected);

    data_controller& data_mngr;
    // A rename of either kind is under way.
    bool try_change_name = false;
    // A special name is being asked for or reserved.
    routine_slot try_special_change_name;
};

} // namespace vx
