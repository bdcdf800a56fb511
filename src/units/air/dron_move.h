// A drone. It waits parked until it is launched, climbs to its take-off point and flies to its target. There
// a strike drone dives in, and a watcher circles and reveals. Every copy of the match flies its own.
#pragma once

#include "core/damage_records.h"
#include "core/messages.h"
#include "core/objects/match_component.h"

namespace vx {

class blueprint;

class dron_move final : public match_component, public receiver<msg::shot_down> {
public:
    struct definition {
        explicit definition(blueprint& plan);
        // A strike drone that is not in the catalogue.
        explicit definition(std::string base_key) : base_key(std::move(base_key)) {}

        std::string base_key;
        bool is_watcher = false;
        // Settings keys of the watcher's reveal radius and endurance, and of the stealth switch; each may be
        // empty.
        std::string key_radius, key_timer_disable, key_stealth;
    };

    explicit dron_move(const definition& rules) : rules(rules) {}

    // What made it. A parked drone goes with that, and a flying one is seen while that is.
    handle<strct_obj_base> airport;
    bool shown_when_parked = true;
    // Read from the settings; its maker may replace them.
    float speed = 15;
    strct_power_damage str_power_dmg;
    // A watcher reveals this far around its target at each drop: 30 unless its key says otherwise.
    float radius = 30;

    // It follows `target` while that exists. By default it first climbs straight ahead.
    void launch(vec3 point, strct_obj_base* target = nullptr, std::optional<vec3> take_off = std::nullopt);

    // It bursts harmlessly.
    void disbale();
    void receive(const msg::shot_down&) override { disbale(); }

private:
    void awake() override;
    void fixed_update() override;
    void stay_parked();
    void fly();
    // True on arrival.
    bool fly_toward(vec3 point, float stop_distance);
    void hit();
    void watch();
    void circle(vec3 center, vec3 nearest);
    seconds endurance() const;
    void drop_reveal();
    void start_engine();

    const definition& rules;
    vec3 point_take_off{}, target_point{};
    handle<strct_obj_base> target_obj;
    bool auto_run = false, part_take_off = false, part_up = false, exploded = false, disable = false;

    bool reachedCenter = false, reachedRadius = false, active_timer_disable = false;
    float angle = 0;
    // The first drop comes on the first step on the way round, the others each `interval` seconds.
    float timer = 10, interval = 5;
};

// A parked drone of the maker's owner, in the skin that the maker has for it.
dron_move& create_drone(strct_obj_base& maker, const catalogue_entry& item, std::string id, const pose& at);

} // namespace vx
