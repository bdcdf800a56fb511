// Every ground unit. It adds to the unit core the watch over its destination, the cards that choose a
// launcher's missile, and the ways out of a factory and into a tunnel.
#pragma once

#include "units/selectable.h"
#include "units/unit_core.h"

namespace vx {

class luncher_mngr;

class gunit_movement final : public unit_core, public selectable_unit {
public:
    // With `nm_aircraft` as the missile's number.
    static constexpr int special_card = 2;

    struct definition : unit_core::definition {
        explicit definition(blueprint& plan);

        // One for each missile that its first launcher can choose.
        std::vector<card_definition> special;
        bool builds;
    };

    explicit gunit_movement(const definition& rules)
        : unit_core(rules, nav_area::ground), selectable_unit(this), rules(rules) {}

    // The point of the last MoveTo, which may since have been replaced by a free one nearby.
    vec3 basedestination{};
    bool hasArrived = false;
    // Logs its drive and its destination checks, and draws where it is sent for 5 s.
    bool debug_mode = false;

    void MoveTo(vec3 destination) override;
    std::vector<card_face> card_row() override;

    // It stands inside a building, and its first drive begins by going straight ahead for this far.
    void wait_indoors(float way_out);
    // Switches it off, out of everybody's reach.
    void go_underground();
    // Switches it on again at this place.
    void restart(const pose& at);

    void receive(const msg::dead& message) override;

private:
    void awake() override;
    void start() override;
    void draw_debug_line(vec3 to);
    bool accepts(const strct_card& card) const override;
    // An order that names nothing it can carry out costs what it costs.
    bool pays_for_refused(const strct_card&) const override { return true; }
    void carry_out(const strct_card& card) override;
    // A chase is a move, watched like any other.
    void chase(vec3 target) override { MoveTo(target); }
    void drive_to(vec3 target);
    bool engage(strct_obj_base& target) override;
    bool attack_ends_in_range() const override { return true; }

    void read_launcher_sight();
    luncher_mngr& first_launcher() const;
    card_face special_face(int missile);
    routine MonitorDestination();
    routine roll_out(float way_out);

    const definition& rules;
    std::optional<float> indoors;
    // Set while it is on its way there.
    handle<object> mytunnel;
    routine_slot monitorRoutine;
};

} // namespace vx
