// A fixed-wing aircraft. It belongs to a shelter all its life: it taxis out, takes off, strikes or patrols,
// flies home, lands, parks and heals. Every copy of the match flies its own, from the same relayed cards.
#pragma once

#include "core/messages.h"
#include "core/objects/match_component.h"
#include "units/air/aircraft_load.h"
#include "units/air/deck/taxi_route.h"

namespace vx {

class aircraft_looks;
class blueprint;
class shelter_deck;

enum class mode_plane {
    idle,
    taxi,
    take_off,
    move,
    patrol,
    back_to_base,
    wait_for_airport,
    landing,
    taxi_to_shelter,
    take_down
};

class air_craft final : public match_component,
                        public receiver<msg::shot_down>,
                        public receiver<msg::dead_action> {
public:
    struct definition {
        explicit definition(blueprint& plan);

        // It releases right above its target, and leaves ships alone on patrol.
        bool is_bomber;
    };

    explicit air_craft(const definition& rules) : rules(rules) {}

    const definition& rules;
    mode_plane mymode = mode_plane::idle;
    bool is_patrol = false;
    aircraft_figures figures{};

    bool parked() const { return mymode == mode_plane::idle; }
    float current_speed() const { return speed; }

    // What its last step asks of the model's roll: to bank by the heading error it turned with, to level
    // off, or nothing.
    enum class roll_step { keep, bank, level };
    roll_step roll_asked = roll_step::keep;
    float heading_error = 0;
    const std::vector<int>& missile_loaded() const { return load; }
    aircraft_weapon weapon(int hardpoint = 0) const { return {settings(), *entry().item, load[hardpoint]}; }
    // Hangs other weapons on it. They count from its next launch.
    void rearm(std::vector<int> missiles);
    // Takes the figures of its present load, keeping its share of health.
    void set_airplane_ability();

    void set_home(shelter_deck& deck, taxi_route way);
    void launch(vec3 point, strct_obj_base* target, bool patrol);
    // A patrol that has not found its target can be called home.
    bool can_be_recalled() const;
    void recall();

    void receive(const msg::shot_down&) override;
    void receive(const msg::dead_action&) override;

private:
    void awake() override;
    void fixed_update() override;
    void set_mode(mode_plane to);
    bool on_the_ground() const;

    // At home: air_craft_at_home.cpp
    void stay_parked();
    void taxi_out();
    void land();
    void taxi_in();
    pose at_home(const pose& local) const;
    void step_toward(vec3 point);
    void turn_to(quat heading);
    void find_another_airport(bool set_back_tobase);

    // In the air
    void fly_toward(vec3 point, bool banking);
    void circle(vec3 around, float radius);
    void climb();
    void attack_run();
    void patrol();
    void fly_home();
    void wait_for_airport();
    bool search_is_due();
    void dive();
    void crash();

    // Weapons and survival: air_craft_weapons.cpp
    routine release_missiles();
    void release(int hardpoint);
    void end_stealth();
    bool flares_take_hit();
    routine lunch_flare();

    std::vector<int> load;
    aircraft_looks* looks = nullptr; // null in a world that is not drawn

    handle<shelter_deck> airport;
    taxi_route route;
    // The waypoint that it is making for: a new one stands on the first, one back from a sortie starts there.
    std::size_t counter = 1;
    vec3 take_off_point_tmp{};

    vec3 target_bomb{};
    handle<strct_obj_base> target_obj;
    float speed = 0, timer = 0;
    bool recalled = false;
    bool is_stealth = false, is_protected = false;
};

inline constexpr float speed_taxi = 1, speed_take_off = 5, aircraft_turn_rate = 3;

} // namespace vx
