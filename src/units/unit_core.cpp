#include "units/unit_core.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "units/weapons/armament.h"

namespace vx {
namespace {

// A chase takes a new course once the target is this far from the old one.
constexpr float chase_slack = 10;
// A peer's copy is left alone until it is this far, or this many degrees, off.
constexpr float position_slack = 10, rotation_slack = 35;

} // namespace

unit_core::definition::definition(blueprint& plan, std::string_view move_template)
    : move(card_template(plan, move_template)) {
    const data_node tuning = plan.item.data["agent"];
    acceleration = tuning["acceleration"].number();
    angular_speed = tuning["angular_speed"].number();
    stopping_distance = tuning["stopping_distance"].number();
    if (std::ranges::any_of(plan.item.modules, [](const module_entry& each) { return each.word != "inc"; }))
        attack = card_template(plan, "unit_attack");
}

void unit_core::awake() {
    const std::string& base_key = entry().item->base_key;
    must_stop_when_shot = settings().GetInt(myfunc_helper::find_must_stop_for_shoot(base_key), 0) == 1;

    const vec3 hull = entry().mybox->world_box().half_size;
    driver = &self().add<nav_agent>(area);
    driver->speed = settings().GetFloat(myfunc_helper::find_speed(base_key), 0);
    driver->acceleration = core.acceleration;
    driver->angular_speed = core.angular_speed;
    driver->stopping_distance = core.stopping_distance;
    // Between half its width and half its length: files stay close, and hulls seldom touch.
    driver->radius = 0.45f * hull.x + 0.55f * hull.z;
}

void unit_core::set_up(unit_radar::reveal manner, seconds first_scan) {
    track.begin(position(), world().clock().game_time());
    weapons = get<armament>();
    if (!radar)
        radar.emplace(entry(), manner);
    invoke_repeating(first_scan, 0.5s, [this] { radar_view(); });
    if (client())
        return;
    myhealth().show_healthbar();
    if (!myplctrl().match.offline_mode)
        invoke_repeating(1s, 1s, [this] { send_sample(); });
}

void unit_core::stop_all() {
    stop_routines();
    attack_loop.stop();
    enemy_target = nullptr;
    if (weapons)
        weapons->stop_all();
    driver->reset_path();
    // A carrier's cards on a fast bar stay, and each takes itself away when it is used.
    if (myplctrl().panel.shows() != command_panel::content::fast_bar)
        myplctrl().panel.remove_cards_of(*this);
}

void unit_core::receive(const msg::dead&) {
    stop_all();
    driver->stopped = true;
    driver->speed = 0;
}

// Each scan then shows the ring while it is the selected object, and hides it after.
void unit_core::on_selected() {
    if (radar)
        radar->show_ring(true);
}

std::vector<card_face> unit_core::card_row() {
    std::vector<card_face> row{face_of(core.move, move_card)};
    if (core.attack)
        row.push_back(face_of(*core.attack, attack_card));
    return row;
}

bool unit_core::accepts(const strct_card& card) const {
    return card.nm_card == move_card || (card.nm_card == attack_card && core.attack);
}

void unit_core::recivedata(const strct_card& card) {
    // A ground unit or a ship takes a fast card home whatever it makes of it.
    if (card.owner == myplctrl().match.mynetid &&
        (entry().is(unit_type::ground_unit) || entry().is(unit_type::navy)))
        myplctrl().panel.card_handled(entry());
    if (card.sell)
        return entry().myconstruct->start_sell();
    if (pays_for_refused(card) && entry().alive() && self().active()) {
        if (pay_for(card) && accepts(card))
            carry_out(card);
    } else if (would_take(card) && pay_for(card)) {
        carry_out(card);
    }
}

void unit_core::radar_view() {
    radar->show_ring(is_selected());
    const auto contacts = radar->radar_view();
    if (!weapons || !chk_can_shoot_while_run())
        return;
    if (!contacts.empty())
        weapons->offer_contacts(enemy_target.get(), contacts);
    // Some weapons reach farther than their radar; where the attack ends with one hand-over, they would else
    // aim at their ordered target for ever.
    else if (enemy_target && attack_ends_in_range())
        weapons->offer_target(*enemy_target);
}

bool unit_core::chk_can_shoot_while_run() const {
    return !must_stop_when_shot || driver->velocity() == vec3(0);
}

void unit_core::give_up_target() {
    attack_loop.stop();
    enemy_target = nullptr;
    if (weapons)
        weapons->forget_targets(weapon_kind::canon);
}

void unit_core::start_attack(const strct_card& card) {
    auto* target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
    enemy_target = target && target->team != entry().team ? target : nullptr;
    weapons = get<armament>();
    attack_loop.restart(attack_to_target());
}

routine unit_core::attack_to_target() {
    if (!enemy_target)
        co_return;
    std::optional<vec3> chase_point;
    while (enemy_target && enemy_target->alive()) {
        strct_obj_base& target = *enemy_target;
        const float attack_range =
            settings().GetFloat(myfunc_helper::find_attack_range(entry().item->base_key), 0);
        if (target.mybox->distance(position()) <= attack_range) {
            log_info(world(), "in my range and radar");
            chase_point.reset();
            driver->stopped = true;
            const bool goes_on = engage(target);
            myhide().show_enemy();
            if (weapons && weapons->has(weapon_kind::self_explode)) {
                weapons->offer_target(weapon_kind::self_explode, target);
                myhealth().act_damage(10000, {});
            }
            if (!goes_on)
                co_return;
        } else {
            log_info(world(), "not my range and not my radar");
            const char* tracking = chase_point ? "True" : "False";
            if (chase_point && driver->has_path() &&
                glm::distance(*chase_point, target.position()) <= chase_slack) {
                log_info(world(), fmt::format("track is{} distance is:{}", tracking,
                                              glm::distance(*chase_point, target.position())));
            } else {
                log_info(world(), fmt::format("not my range and not my radar2 {}", tracking));
                chase_point = target.position();
                chase(flat(*chase_point));
                if (weapons) {
                    weapons->offer_target(weapon_kind::canon, target);
                    weapons->offer_target(weapon_kind::luncher, target,
                                          {.missile = chase_sees_stealthy_missiles});
                }
            }
        }
        co_await wait(1s);
    }
    // A target that has gone ends the loop where it stands: the unit keeps its last destination.
}

strct_obj unit_core::sample() const {
    return {.pos = position(),
            .rot = self().rotation(),
            .is_moving = driver->remaining_distance() > driver->stopping_distance,
            .target_pos = driver->destination()};
}

void unit_core::send_sample() {
    myplctrl().sv.sv_send_data_pos_rot({myuid().id, sample()});
}

bool unit_core::follow(const strct_obj& sample) {
    if (!client() || myplctrl().match.offline_mode || !entry().alive() || !self().active())
        return false;
    if (const float beyond = track.too_far(sample.pos, driver->speed * (1 + nav_agent::most_shove),
                                           world().clock().game_time());
        beyond > 0) {
        if (!std::exchange(jump_logged, true))
            log_warning(world(),
                        fmt::format("dropped {}'s report of {} ({}), {:.0f} further than it can have gone",
                                    myuid().owner, myuid().id, entry().item->id, beyond));
        return false;
    }
    if (sample.is_moving && glm::distance(position(), sample.pos) > position_slack &&
        glm::length(driver->velocity()) < 0.1f &&
        glm::distance(driver->destination(), sample.target_pos) > 0.1f) {
        driver->warp(flat(sample.pos));
        driver->set_destination(sample.target_pos);
    }
    const quat theirs = normalized(sample.rot);
    // Ten steps' worth of the way toward each sample, a fifth of it, along the line between the two.
    if (const quat ours = self().rotation(); angle_between(ours, theirs) > rotation_slack) {
        const float t = std::clamp(10 * step_time, 0.f, 1.f);
        const quat toward = glm::dot(ours, theirs) < 0 ? -theirs : theirs;
        self().set_rotation(normalized(ours * (1 - t) + toward * t));
    }
    return true;
}

} // namespace vx
