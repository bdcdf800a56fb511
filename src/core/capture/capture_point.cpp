#include "core/capture/capture_point.h"

#include <algorithm>

#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

// So one pass takes what nobody holds, and two take it from an enemy.
constexpr float max_capture = 100, capture_step = 100;
constexpr color color_circle_equal = rgb(0xff9d2e);

} // namespace

void capture_point::Starter() {
    circle = &self().add<ring_view>();
    circle->radius = radius;
    circle->width = 0.4f;
    circle->fill_alpha = 0.06f;
    capture_bar = &self().add<bar_view>();
    capture_bar->offset = {0, 8, 0};
    capture_bar->size = {7, 0.5f};
    capture_bar->enabled = false;
    court_chkowner.restart(chk_in_circle());
}

routine capture_point::chk_in_circle() {
    // The objects are numbered as they are made, in list order, so the first pass only looks.
    for (bool first_pass = true;; first_pass = false) {
        co_await wait(1s);
        if (!first_pass) {
            pay_owner();
            capture_bar->enabled = false;
        }
        if (myplctrl.match.game_end)
            co_return;

        find_units();
        if (unit_in_circle.empty()) {
            circle->tint = color_of(owner);
            continue;
        }
        const strct_obj_base& first = *unit_in_circle.front();
        const bool contested =
            std::ranges::any_of(unit_in_circle, [&](auto& unit) { return unit->team != first.team; });
        circle->tint = contested ? color_circle_equal : color_of(first.uid.owner);
        if (!contested && first.uid.teamtag != team_tag)
            press_on(first);
    }
}

void capture_point::pay_owner() {
    match_state& match = myplctrl.match;
    if (taken_by != unit_type::navy || owner == observer || match.room.battle_mode == map_kind::new_ground)
        return;
    myplctrl.scores.set_oil_result(oil_each_second, owner);
    if (const auto* mine = match.find_player(owner); mine && owner == match.mynetid && !match.offline_mode)
        myplctrl.sv.sv_send_data_pl_oil(owner, mine->oil);
}

void capture_point::find_units() {
    world().space().overlap_sphere(position(), radius, layer::of_kind(taken_by), found);
    std::erase_if(found, [](const contact& each) { return !strct_obj_base::of(*each.shape)->alive(); });
    std::erase_if(unit_in_circle, [&](const handle<strct_obj_base>& unit) {
        // Whoever is still inside needs no second entry.
        return !unit ||
               std::erase_if(found, [&](const contact& each) { return each.shape == unit->mybox; }) == 0;
    });
    for (const auto& each : found)
        unit_in_circle.emplace_back(strct_obj_base::of(*each.shape));
}

void capture_point::press_on(const strct_obj_base& candidate) {
    const std::string& capturer = candidate.uid.owner;
    if (last_try_capture == observer)
        last_try_capture = capturer;

    if (last_try_capture != capturer) {
        until_capture -= capture_step;
        set_percent_capture(owner);
        if (until_capture <= 0)
            last_try_capture = capturer;
        return;
    }
    until_capture += capture_step;
    set_percent_capture(capturer);
    if (until_capture < max_capture)
        return;

    const capture_event taken{number, capturer, candidate.uid.teamtag, capturer};
    set_owner(taken);
    // Only the capturer's game tells the others; the game server passes on no word of a capture by another.
    if (capturer != myplctrl.match.mynetid)
        return;
    if (taken_by == unit_type::navy)
        myplctrl.sv.sv_send_oil_owner(taken);
    else
        myplctrl.sv.sv_send_zone_owner(taken);
}

// The capturer's units are near on this copy too, if a little behind: positions come a moment late.
bool capture_point::may_be_taken_by(const std::string& capturer) const {
    constexpr float behind = 40;
    std::vector<contact> near;
    world().space().overlap_sphere(position(), radius + behind, layer::of_kind(taken_by), near);
    return std::ranges::any_of(near, [&](const contact& each) {
        const strct_obj_base* unit = strct_obj_base::of(*each.shape);
        return unit->alive() && unit->uid.owner == capturer;
    });
}

void capture_point::set_owner(const capture_event& taken) {
    owner = taken.owner;
    team_tag = taken.team_tag;
    last_try_capture = taken.last_try_capture;
    until_capture = max_capture;
    if (auto* flag = get<model_view>())
        flag->trim = color_of(owner);
}

void capture_point::set_percent_capture(std::string_view in_color_of) {
    capture_bar->enabled = true;
    // The fill is a faint wash of the player's colour.
    capture_bar->tint = color_of(in_color_of);
    capture_bar->tint.a = 33 / 255.f;
    capture_bar->fill = until_capture / max_capture;
}

color capture_point::color_of(std::string_view netid) const {
    return find_color_player(myplctrl.match, netid);
}

} // namespace vx
