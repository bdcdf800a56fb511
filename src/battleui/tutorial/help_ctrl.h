// The help window of the battle screen, with a button for each topic of data/battle/help.toml.
#pragma once

#include "engine/ui/dialog.h"

namespace vx {

class safeCalculator;
struct faction_entry;

// A help text in which "[key]" stands for a setting.
struct helper_btn {
    std::string MsgHelp;
    // Numbers; otherwise words for yes and no.
    bool set_value = true;
    std::vector<std::string> key_change;

    // The text keeps the values of the first call.
    const std::string& show_helper(const safeCalculator& store);
};

class help_ctrl final : public ui::dialog {
public:
    // It starts hidden.
    help_ctrl(const safeCalculator& store, const faction_entry& faction);

    void show_help(std::size_t topic);

private:
    void add_topic(const std::string& title, helper_btn help);

    const safeCalculator& store;
    std::vector<helper_btn> topics;
    ui::label* txt_learn;
};

} // namespace vx
