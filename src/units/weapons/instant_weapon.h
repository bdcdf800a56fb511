// The weapons that strike at once, with nothing in flight: the machine gun, the laser, the radar beam, and
// the disabler, whose beam switches a building off for the length of its own reload.
#pragma once

#include "units/weapons/weapon.h"

namespace vx {

class instant_weapon final : public weapon {
public:
    struct definition final : weapon::definition {
        definition(weapon_kind kind, blueprint& plan, const module_entry& module, std::string prefix);
        std::unique_ptr<weapon> make(strct_obj_base& owner) const override {
            return std::make_unique<instant_weapon>(*this, owner);
        }
    };

    instant_weapon(const definition& rules, strct_obj_base& owner);

    // Puts out the gun's looks and lets its enemy go.
    void action_lmg_stop() override {
        shot_look.stop();
        weapon::action_lmg_stop();
    }
    // During a shot the laser forgets its enemy and puts its beam out; its own beam routine calls it.
    void action_laser_stop() {
        if (start_fire_laser) {
            enemy = nullptr;
            shot_look.stop();
        }
    }
    // During a shot, which lasts the reload, the radar beam forgets its enemy.
    void action_radar_stop() {
        if (!ready())
            enemy = nullptr;
    }
    // A disabler that is reloading forgets its enemy; a ready one keeps it.
    void action_disable_stop() {
        if (!ready())
            enemy = nullptr;
    }

private:
    void fire(strct_obj_base& target) override;
    bool holds_fire(const strct_obj_base& target, stealth_sight sees) const override;
    routine end_beam();
    routine end_burst();
    routine show_readiness();
    routine show_burst();
    routine show_beam(handle<strct_obj_base> target, color tint, float width);

    routine_slot shot_look;
    // A laser's shot lasts its beam.
    bool start_fire_laser = false;
    // What the gun's burst shoots at; a later shot turns it on another enemy.
    handle<strct_obj_base> burst_target;
};

} // namespace vx
