// The faction perks that one player has bought. They outlive the buildings that sold them.
#pragma once

#include "engine/deadline.h"
#include "engine/scene.h"

namespace vx {

class data_saver_country final : public component {
public:
    explicit data_saver_country(std::string owner) : owner(std::move(owner)) {}

    const std::string owner;
    bool have_25percent_building = false;
    bool have_contract = false;
    bool have_save_money = false;
    bool all_building_antiair = false;
    bool have_mozdoor = false;

    // For 30 s from the last call, the owner's area damage is a fifth higher.
    void add_rage();
    bool have_rage() const { return court_rage.running(); }

private:
    void show_rage(bool on);

    deadline court_rage;
};

} // namespace vx
