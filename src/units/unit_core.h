// What ground units and ships have in common: the navigation agent, the radar that feeds the weapons, the
// move and attack orders with the attack loop, and the position samples that keep the copies together.
#pragma once

#include <optional>

#include "core/cards/card_holder.h"
#include "core/messages.h"
#include "engine/navigation/navigation.h"
#include "protocol/commands.h"
#include "units/reported_track.h"
#include "units/unit_radar.h"

namespace vx {

class armament;
class blueprint;

class unit_core : public card_holder,
                  public receiver<msg::dead>,
                  public receiver<msg::recive_data_imp_from_sv> {
public:
    static constexpr int move_card = 0, attack_card = 1;

    struct definition {
        // Reads `agent`. `move` names the move card's template.
        definition(blueprint& plan, std::string_view move);

        card_definition move;
        // Empty for a unit without weapons.
        std::optional<card_definition> attack;
        float acceleration, angular_speed, stopping_distance;
    };

    // The ordered target, which every weapon prefers.
    handle<strct_obj_base> enemy_target;

    nav_agent& agent() const { return *driver; }
    // Null for a unit without modules.
    armament* arms() const { return weapons; }
    bool attacking() const { return attack_loop.running(); }

    virtual void MoveTo(vec3 destination) = 0;

    std::vector<card_face> card_row() override;
    // Whether the card would be carried out if it arrived now, money aside.
    bool would_take(const strct_card& card) const { return entry().alive() && accepts(card); }
    void recivedata(const strct_card& card) final;

    void receive(const msg::dead&) override;
    void receive(const msg::recive_data_imp_from_sv& message) final { follow(message.sample); }

protected:
    unit_core(const definition& rules, nav_area area) : core(rules), area(area) {}

    void awake() override;
    // Starts the radar and, on the owner's copy online, the samples.
    void set_up(unit_radar::reveal manner, seconds first_scan);
    void stop_all();

    virtual bool accepts(const strct_card& card) const;
    virtual void carry_out(const strct_card& card) = 0;
    // Whether a card that reaches it standing but is not carried out is paid for all the same.
    virtual bool pays_for_refused(const strct_card& /*card*/) const { return false; }

    // What every move order begins with.
    void give_up_target();
    void start_attack(const strct_card& card);
    virtual void chase(vec3 target) = 0;
    // Hands the target in range to the weapons; true when the attack loop is to go on.
    virtual bool engage(strct_obj_base& target) = 0;
    // Whether the attack loop ends once it has handed its target over in range.
    virtual bool attack_ends_in_range() const = 0;

    strct_obj sample() const;
    virtual void send_sample();
    // Corrects a peer's copy that has fallen out of step. False on a copy that follows no samples.
    bool follow(const strct_obj& sample);

    // The launchers' sight while the unit is still closing in.
    bool chase_sees_stealthy_missiles = false;

private:
    void on_selected() override;
    bool offers_sale() const override { return false; }
    void radar_view();
    bool chk_can_shoot_while_run() const;
    routine attack_to_target();

    const definition& core;
    const nav_area area;
    nav_agent* driver = nullptr;
    armament* weapons = nullptr;
    std::optional<unit_radar> radar;
    bool must_stop_when_shot = false;
    routine_slot attack_loop;
    // What the owner's game last reported; a report further than the unit can have gone is dropped.
    reported_track track;
    bool jump_logged = false;
};

} // namespace vx
