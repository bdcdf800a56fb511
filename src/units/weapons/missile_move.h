// The flying missile, whoever fires it: homing, ground to ground, cruising, running as a torpedo, or carrying
// rockets, sub-munitions or a second stage. Every copy of the match flies its own.
#pragma once

#include "core/damage_records.h"
#include "core/messages.h"
#include "core/objects/uniq_id.h"

namespace vx {

class blueprint;
class model_view;
class pl_controller;
struct catalogue_entry;

// What the launcher decides. It may be changed up to the first step of the flight.
struct missile_flight {
    uniq_id by;
    pose start;
    // A catalogue missile brings its own model and warhead; any other names a model.
    const catalogue_entry* kind = nullptr;
    std::string model = "small_missile";

    vec3 target_point{};
    // While it exists, `target_point` follows it.
    handle<object> obj_follower;
    strct_power_damage str_power_damage;
    // A lingering damage set, in place of the kind's own; `burns` makes it fire rather than gas.
    std::string chimical;
    bool burns = false;

    // It speeds up from `tmpspeed` to `speed`, and turns ever faster from `rot_speed`.
    float speed = 5, tmpspeed = 5, rot_speed = 1;
    // With health it is in the registry, where radars see it and weapons can shoot it down, unless it is
    // kept out: a second stage has its health but no radar ever sees it.
    std::optional<float> health;
    bool in_registry = true;
    // It stands still, and cannot be shot down, for this long.
    seconds delay_time{};

    bool is_cruse_missile = false;
    bool must_move_underwater = false;
    // Splits into seven rockets at once.
    bool is_hydra = false;
    // Keeps its launch heading for `time_Executed` before it turns.
    bool is_g_to_g = false;
    seconds time_Executed = 2s;
};

class missile_move final : public component, public receiver<msg::shot_down> {
public:
    // A catalogue missile's warhead.
    struct definition {
        definition() = default;
        explicit definition(blueprint& plan);

        std::string chimical;
        bool burns = false;
        // A pulse in place of the blast: the key of its disable period.
        std::string key_emp_time;
        // Three of these come down around the target, on a circle whose radius is under `key_multi`.
        const catalogue_entry* sub_munition = nullptr;
        std::string key_multi;
    };

    explicit missile_move(const definition& warhead) : warhead(warhead) {}

    missile_flight flight;
    // Null in a world that is not drawn, unless the missile is in the registry.
    model_view* view() const;

    // Shot down: it bursts harmlessly after 2 s, or at once if it has a second stage to release.
    void disbale();
    void receive(const msg::shot_down&) override { disbale(); }
    // Keeps it from the enemy's sight for a time.
    void hide_missile(seconds time);

private:
    friend missile_move& launch_missile(pl_controller&, missile_flight);

    void start() override;
    void fixed_update() override;
    void begin_flight();
    void fly();
    void arrive();
    void disbale_act();
    void split_hydra();
    void release_sub_munitions();

    const definition& warhead;
    pl_controller* myplctrl = nullptr;
    handle<object> looks;
    bool waiting = false, flying = false, disable = false;
    // It was launched at an object.
    bool follower = false;
    seconds timer{};
};

missile_move& launch_missile(pl_controller& player, missile_flight flight);

// A missile site's shot: it starts 100 above its target, with its speed, health and damage from the settings.
missile_flight falling_missile(pl_controller& player, const catalogue_entry& kind, const uniq_id& by,
                               vec3 target_point);

} // namespace vx
