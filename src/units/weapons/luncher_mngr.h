// The launcher: a salvo of one missile from each launch point, then a reload.
#pragma once

#include "engine/event.h"
#include "units/weapons/weapon.h"

namespace vx {

struct missile_flight;

class luncher_mngr final : public weapon {
public:
    struct definition final : weapon::definition {
        definition(blueprint& plan, const module_entry& module, std::string prefix);
        std::unique_ptr<weapon> make(strct_obj_base& owner) const override {
            return std::make_unique<luncher_mngr>(*this, owner);
        }

        std::string missile_model;
        seconds time_open, time_shoot, time_close;
        float first_speed_missile, rot_speed;
        bool ajdar_mode;
        // Shots at ground targets climb for `time_Executed`, then come down around the target.
        bool is_g_to_g;
        seconds time_Executed;
        float special_speed_gtog_missile;
        // Its missiles have health and stand in the registry, where radars see them and weapons shoot them
        // down. Their health is the chosen catalogue missile's, or `missile_health` without one.
        bool detect_mode;
        float missile_health;
        // One clip for every launch, whichever missile flies.
        std::string launch_sound;
        // One salvo for each order.
        bool manual_firing;
        // The catalogue missiles that its owner's cards choose from, with their own damage and stock.
        std::vector<const catalogue_entry*> all_missiles_ground;
    };

    luncher_mngr(const definition& rules, strct_obj_base& owner) : weapon(rules, owner), rules(rules) {}

    const definition& rules;

    // An attack order frees a manual launcher for one salvo. One that comes during a reload is lost.
    void unlock();
    // False, and nothing changes, for a number that is not among `all_missiles_ground`.
    bool select_missile(int number);
    // Ends the salvo under way where it stands; the reload runs on.
    void action_luncher_stop() { court_luncher.stop(); }

    // A salvo has begun, or one of its missiles has come out of the stock.
    event<> on_launch;

private:
    void fire(strct_obj_base& target) override;
    bool holds_fire(const strct_obj_base& target, stealth_sight sees) const override;
    routine lunch_missile_ground(handle<strct_obj_base> target);
    void take_missile();
    void launch(int point, strct_obj_base& target);
    void set_course(missile_flight& flight, int point, strct_obj_base& target) const;
    void show_missile(int point, bool loaded);

    int selected_missile = 0;
    // A manual launcher locks itself after each salvo, not before its first.
    bool lock_firing = false;
    routine_slot court_luncher;
};

} // namespace vx
