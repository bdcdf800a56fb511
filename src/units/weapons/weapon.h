// What every weapon module does: choose a target among those that its owner hands it, aim, book the damage
// that it expects to deal, and reload. A kind of weapon adds its delivery. A module never looks for targets,
// and fires only when it is handed one.
#pragma once

#include "core/damage_records.h"
#include "core/objects/chkcollide.h"
#include "core/objects/strct_obj_base.h"
#include "units/weapons/turret.h"

namespace vx {

class blueprint;
class nav_agent;
struct module_entry;

// In the order in which an owner's modules get each contact.
enum class weapon_kind { canon, luncher, laser, lmg, dron, radar, disable, self_explode };

class weapon : public routine_owner {
public:
    struct definition {
        // `prefix` names the model's parts and anchors: the module's word, or "antiair" on a site.
        definition(weapon_kind kind, blueprint& plan, const module_entry& module, std::string prefix,
                   turret::definition usual);
        virtual ~definition() = default;
        virtual std::unique_ptr<weapon> make(strct_obj_base& owner) const = 0;

        weapon_kind kind;
        std::string base_key, prefix;
        int nm_shoot;
        turret::definition aiming;
    };

    const weapon_kind kind;
    strct_detect_unit str_detect;
    strct_power_damage str_damage;
    handle<strct_obj_base> enemy;

    // The start operation of every kind (`action_canon_start`, `action_lmg_start`, `action_laser_start`,
    // `action_radar_start` ...): the owner's target wins while it is in range; otherwise the nearer of the
    // contact and the present enemy. Either may be null. Gives true when no farther contact of this scan
    // could change anything.
    bool offer(strct_obj_base* parentenemy, strct_obj_base* newtargetenemy, float contact_distance,
               stealth_sight sees);
    // Moves it from its owner's model to one of its own, which its owner carries.
    void mount_on(const definition& rules, model_view& carried);
    // The aiming step of every kind (`control_canon`, `control_lmg`, `control_laser`, `control_radar` ...),
    // once a physics step.
    void control();
    bool idle() const { return !enemy && mount->at_rest(); }
    // From 0 just after a shot to 1 when it is ready.
    float readiness() const;
    // In seconds.
    float reload_left() const { return ready() ? 0 : float(ready_at - game_time()); }

protected:
    weapon(const definition& rules, strct_obj_base& owner);

    // The target is in range, the parts point at it, and the module is ready.
    virtual void fire(strct_obj_base& target) = 0;
    virtual bool holds_fire(const strct_obj_base& target, stealth_sight sees) const;
    // A gun lets its enemy go, and puts out its shot's looks at once.
    virtual void action_lmg_stop() { enemy = nullptr; }

    bool aligned() const { return !moving() && mount->on_target(); }
    // Where shot number `index` leaves, facing its way.
    pose muzzle(int index);
    void book(strct_obj_base& target, int shots = 1);
    // Shows the shooter, then its target.
    void reveal(strct_obj_base& target);
    void reload_for(float time);
    // Most modules count their reload down in whole seconds.
    void reload_in_steps() { reload_for(std::ceil(str_damage.reload_time)); }
    // Sets the count of a running reload to `time`, which its next whole-second steps then count down;
    // a reload that has run out stays so.
    void restart_reload(float time);
    bool ready() const { return game_time() >= ready_at - 1e-4; }
    bool drawn() const;

    // Whether the target lies within the reach under the module's "_range", read now.
    bool within_stored_range(const strct_obj_base& target) const;
    // The damage under the module's keys as the settings hold it now, so that a refresh during the match
    // tells at the next shot. The expected damage is still booked from the record read at creation.
    strct_power_damage stored_damage() const;

    strct_obj_base& owner;
    const std::string& base_key;
    const int nm_shoot;

private:
    bool moving() const;
    void try_to_fire(float distance, stealth_sight sees);

    handle<model_view> view;
    std::optional<turret> mount;
    std::vector<const model_anchor*> muzzles;
    // Only for a module that must stand still to aim and fire.
    nav_agent* agent = nullptr;
    double fired_at = 0, ready_at = 0;
};

} // namespace vx
