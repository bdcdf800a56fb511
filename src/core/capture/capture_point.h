// A zone that ground units take, or an oil rig that ships take. Every copy decides captures by itself, and
// announces them so that the copies agree.
#pragma once

#include "core/match_state.h"
#include "engine/space/space.h"
#include "protocol/commands.h"

namespace vx {

class model_view;
class pl_controller;
class strct_obj_base;
struct bar_view;
struct ring_view;

class capture_point final : public component {
public:
    // What a held rig pays its owner on each pass.
    static constexpr float oil_each_second = 10;

    // `taken_by` is navy for a rig, and ground_unit for a zone.
    capture_point(pl_controller& myplctrl, unit_type taken_by, int number, float radius)
        : radius(radius), myplctrl(myplctrl), taken_by(taken_by), number(number) {}

    const float radius;
    std::string owner{observer};
    std::string team_tag;

    // Starts the capture loop, which ends with the match.
    void Starter();
    // Stops the capture loop, if one runs.
    void stop_chk() { court_chkowner.stop(); }
    void set_owner(const capture_event& taken);
    // Whether that player has a unit that could have taken this; an announcement without one is forged.
    bool may_be_taken_by(const std::string& capturer) const;

private:
    routine chk_in_circle();
    void pay_owner();
    void find_units();
    void press_on(const strct_obj_base& candidate);
    void set_percent_capture(std::string_view in_color_of);
    color color_of(std::string_view netid) const;

    pl_controller& myplctrl;
    unit_type taken_by;
    int number;
    std::string last_try_capture{observer};
    float until_capture = 0;
    // In the order in which they came.
    std::vector<handle<strct_obj_base>> unit_in_circle;
    std::vector<contact> found;
    ring_view* circle = nullptr;
    bar_view* capture_bar = nullptr;
    routine_slot court_chkowner;
};

} // namespace vx
