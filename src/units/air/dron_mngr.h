// The drone launcher: a weapon module that sends a flight of strike drones at its target, then reloads.
#pragma once

#include "units/air/dron_move.h"
#include "units/weapons/weapon.h"

namespace vx {

class dron_mngr final : public weapon {
public:
    struct definition final : weapon::definition {
        definition(blueprint& plan, const module_entry& module, std::string prefix);
        std::unique_ptr<weapon> make(strct_obj_base& owner) const override {
            return std::make_unique<dron_mngr>(*this, owner);
        }

        // The drones' speed, health and damage are settings of the module.
        dron_move::definition drone;
        std::string drone_model;
        seconds time_open, time_shoot, time_close;
    };

    dron_mngr(const definition& rules, strct_obj_base& owner) : weapon(rules, owner), rules(rules) {}

    // Sends no more drones of the flight under way; the reload runs on.
    void action_luncher_stop() { court_luncher.stop(); }

private:
    void fire(strct_obj_base& target) override;
    bool holds_fire(const strct_obj_base& target, stealth_sight sees) const override;
    routine lunch_drons(handle<strct_obj_base> target);
    void send_dron(int point, strct_obj_base& target);

    const definition& rules;
    int inm_cout_uniqid = 0;
    routine_slot court_luncher;
};

} // namespace vx
