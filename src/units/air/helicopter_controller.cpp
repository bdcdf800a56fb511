/*
 * Steers a helicopter by its two cards, flies it step by step and plays its crash. `recivedata`
 * sets a goal with `MoveTo` or starts the routine `attack`, which sets goals of its own;
 * `fixed_update` carries the helicopter to `targetPosition` while `isMoving` holds. `scan` feeds
 * the weapons from the radar on a timer. The flight is worked out alike whether or not `client()`
 * holds, but where it does, position reports correct the result.
 */
#include "units/air/helicopter_controller.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/model_view.h"
#include "engine/log.h"
#include "engine/world.h"
#include "units/air/air_unit.h"
#include "units/weapons/armament.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

// These are positions in the entry's card list: `card_row` numbers the cards from 0 in that order,
// so the move card has to come first and the attack card second.
constexpr int move_card = 0, attack_card = 1;
constexpr float takeoffHeight = 5, takeoffSpeed = 2, rotationSpeed = 5;
constexpr float maxTiltAngle = 15, tiltSmoothness = 5;

} // namespace

HelicopterController::definition::definition(blueprint& plan)
    : cards(read_cards(plan)), must_stop_when_shot(plan.item.data["must_stop_when_shot"].flag()) {}

HelicopterController& create_helicopter(strct_obj_base& maker, const catalogue_entry& item, std::string id) {
    return *spawn_air_unit(maker, item, std::move(id), maker.view->anchor_pose("helipad"))
                .get<HelicopterController>();
}

void HelicopterController::start() {
    const std::string& base_key = entry().item->base_key;
    moveSpeed = settings().GetFloat(myfunc_helper::find_speed(base_key), 0);
    track.begin(position(), world().clock().game_time());
    radar.emplace(entry(), unit_radar::reveal::for_a_while);
    weapons = get<armament>();
    invoke_repeating(3s, 0.5s, [this] { scan(); });
    if (myplctrl().drawn)
        myhide().model().add<sound_source>("rotor", 0.6f);
    if (client())
        return;
    myhealth().show_healthbar();
    // The reports carry no height: `flat` drops it, and the receiving copy keeps its own.
    if (!myplctrl().match.offline_mode)
        invoke_repeating(1s, 1s, [this] {
            myplctrl().sv.sv_send_data_pos_rot(
                {myuid().id, {flat(position()), self().rotation(), isMoving, targetPosition}});
        });
}

std::vector<card_face> HelicopterController::card_row() {
    std::vector<card_face> row;
    for (const auto& card : rules.cards)
        row.push_back(face_of(card, int(row.size())));
    return row;
}

void HelicopterController::recivedata(const strct_card& card) {
    if (card.owner == myplctrl().match.mynetid)
        myplctrl().panel.card_handled(entry());
    if (card.sell)
        return entry().myconstruct->start_sell();
    // The number is tested before the payment, so an unknown card costs nothing. A card that
    // cannot be paid for leaves the present flight or attack running.
    if ((card.nm_card != move_card && card.nm_card != attack_card) || !pay_for(card))
        return;

    attack_loop.stop();
    if (card.nm_card == attack_card) {
        enemy_target = myplctrl().all_objs.find_obj_with_id(card.uid_target);
        attack_loop.restart(attack());
    } else {
        enemy_target = nullptr;
        if (auto* armed = get<armament>())
            armed->forget_targets();
        MoveTo(card.target_pos);
    }
    chk_card();
}

void HelicopterController::receive(const msg::recive_data_imp_from_sv& report) {
    if (!client() || !entry().alive())
        return;
    if (const float beyond = track.too_far(report.sample.pos, moveSpeed, world().clock().game_time());
        beyond > 0) {
        if (!std::exchange(jump_logged, true))
            log_warning(world(),
                        fmt::format("dropped {}'s report of {} ({}), {:.0f} further than it can have gone",
                                    myuid().owner, myuid().id, entry().item->id, beyond));
        return;
    }
    // Small differences are left alone, since this copy flies on by itself: 8 apart changes
    // nothing, while 12 apart moves it to the reported place at its own height. The heading is
    // likewise corrected only when it is more than 35 degrees off.
    if (flat_distance(position(), report.sample.pos) > 10)
        self().set_position(flat(report.sample.pos) + axis::up * position().y);
    if (const quat heading = normalized(report.sample.rot); angle_between(self().rotation(), heading) > 35)
        self().set_rotation(turn_toward(self().rotation(), heading, 10));
}

void HelicopterController::MoveTo(vec3 point) {
    targetPosition = flat(point);
    isMoving = true;
}

void HelicopterController::fixed_update() {
    if (isMoving)
        travel();
    if (weapons)
        weapons->aims = !isMoving;

    // The height closes in on 5 at twice the remaining gap per second: 10 units a second from the
    // ground, 2 at height 4. `travel` leaves the height as it is, so this works both on the way
    // and when hovering.
    vec3 at = position();
    at.y += (takeoffHeight - at.y) * takeoffSpeed * step_time;
    self().set_position(at);

    // The tilt goes on the model and not on the object itself, whose heading thus stays level for
    // `travel` and the reports.
    object& body = entry().view->self();
    body.set_local_rotation(
        turn_toward(body.local_pose().rotation, euler(isMoving ? maxTiltAngle : 0, 0, 0), tiltSmoothness));
}

void HelicopterController::on_selected() {
    if (radar)
        radar->show_ring(true);
}

// It stops on the step that brings it within 0.1. Sent to where it stands, it has arrived.
void HelicopterController::travel() {
    const vec3 from = flat(position());
    // This also keeps a zero direction from reaching `look_rotation` below.
    if (glm::distance(from, targetPosition) < 0.00001f) {
        isMoving = false;
        return;
    }
    const vec3 to = move_towards(from, targetPosition, moveSpeed * step_time);
    self().set_pose({to + axis::up * position().y,
                     turn_toward(self().rotation(), look_rotation(targetPosition - from), rotationSpeed)});
    if (glm::distance(to, targetPosition) <= 0.1f)
        isMoving = false;
}

// Once in range the radar takes over, and keeps handing the weapons the same target.
routine HelicopterController::attack() {
    const float attack_range =
        settings().GetFloat(myfunc_helper::find_attack_range(entry().item->base_key), 0);
    // The point it was last sent to. A new one is set only when the target is more than 10 away
    // from it: a target moving 4 units a second is followed anew at the third check, 12 away. It
    // is empty at first, so a target out of range is flown to at once.
    std::optional<vec3> chased;
    // A target that is destroyed ends the chase; one that is dying is still chased.
    while (enemy_target) {
        strct_obj_base& target = *enemy_target;
        if (target.mybox->distance(position()) <= attack_range) {
            isMoving = false;
            if (weapons)
                weapons->offer_target(target);
            co_return myhide().show_self();
        }
        if (!chased || glm::distance(*chased, target.position()) > 10) {
            MoveTo(*(chased = target.position()));
            if (weapons)
                weapons->offer_target(weapon_kind::luncher, target);
        }
        co_await wait(1s);
    }
}

// The ring follows the selection at each scan.
void HelicopterController::scan() {
    radar->show_ring(is_selected());
    const auto contacts = radar->radar_view();
    // `enemy_target` stays set after `attack` has ended in range, so the ordered target is still
    // offered along with the contacts. A helicopter that must stop to shoot is offered nothing
    // while it moves.
    if (weapons && !(rules.must_stop_when_shot && isMoving))
        weapons->offer_contacts(enemy_target.get(), contacts);
}

void HelicopterController::receive(const msg::dead&) {
    // A second death message ends here, so there is one crash. The crash is started last, after
    // the other routines have been stopped.
    if (!std::exchange(enabled, false))
        return;
    stop_routines();
    attack_loop.stop();
    isMoving = false;
    if (radar)
        radar->show_ring(false);
    myplctrl().panel.remove_cards_of(*this);
    run(crash());
}

routine HelicopterController::crash() {
    constexpr float crashEllipseX = 1, crashEllipseZ = 2, crashEllipseSpeed = 3, steepest_roll = 30;
    random_source& random = world().random;
    const float crashDirection = random.value() > 0.5f ? 1 : -1;
    const float crashFallSpeed = random.range(1.f, 3.f);
    const float crashRollSpeed = random.range(5.f, 12.f);
    const float crashYawSpin = random.range(70.f, 180.f);
    const vec3 crashStartPos = position();
    const float yaw = yaw_of(self().forward());

    // Each pose is worked out from `crashStartPos` and the whole time fallen, not from the pose
    // before. From height 5 at 2 units a second the fall takes about 2.5 seconds; the clamp then
    // puts the height at exactly 0, which ends the loop.
    for (float t = step_time; position().y > 0; t += step_time) {
        co_await next_step();
        vec3 at = crashStartPos + vec3(crashEllipseX * std::sin(t * crashEllipseSpeed), -t * crashFallSpeed,
                                       crashEllipseZ * std::cos(t * crashEllipseSpeed));
        at.y = std::max(at.y, 0.f);
        self().set_pose({at, euler(0, yaw + crashYawSpin * t,
                                   std::min(crashRollSpeed * t, steepest_roll) * crashDirection)});
    }
    show_explosion(myplctrl(), position(), 6);
    entry().view->play("idle", 0);
    if (auto* rotor = myhide().model().get<sound_source>())
        rotor->enabled = false;
    co_await wait(3s);
    self().destroy();
}

} // namespace vx
