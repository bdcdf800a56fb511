// The aircraft at its airport or carrier: parking, taxiing, landing, and the search for a new home.

#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "engine/world.h"
#include "units/air/air_craft.h"
#include "units/air/air_unit.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

constexpr float healing = 2; // a second
// step_toward can overshoot, so a step must stay below twice this reach or the aircraft could hop
// back and forth over the point. At speed 5 that allows steps of up to 0.08 s.
constexpr float waypoint_reach = 0.2f;

// Needs a tolerance, as turn_to covers only a share of the remaining angle and would hardly ever
// match exactly.
bool aligned(quat heading, quat with) {
    return angle_between(heading, with) < 1;
}

} // namespace

void air_craft::set_home(shelter_deck& deck, taxi_route way) {
    airport = deck;
    route = std::move(way);
    // Setting idle again looks pointless but attaches a parked aircraft to its new home if that
    // moves. One in the air keeps its mode.
    if (parked())
        set_mode(mode_plane::idle);
}

pose air_craft::at_home(const pose& local) const {
    // Route poses are relative to the deck, so callers ask again each step to follow a carrier.
    // The airport must exist.
    return airport->self().world_pose() * local;
}

// A whole step towards the point, even past it.
void air_craft::step_toward(vec3 point) {
    // The point must not be the present position, which gives no direction; callers check the
    // distance first.
    self().set_position(position() + direction_of(point - position()) * (speed * step_time));
}

// On the ground it turns by a straight blend of the two rotations, the shorter way round.
void air_craft::turn_to(quat heading) {
    const quat from = self().rotation();
    // A quaternion and its negative are the same rotation; a negative dot product means that the
    // blend would go the long way round.
    const quat to = glm::dot(from, heading) < 0 ? -heading : heading;
    const float share = std::min(1.f, step_time * aircraft_turn_rate);
    self().set_rotation(normalized(from * (1 - share) + to * share));
    roll_asked = roll_step::level;
}

void air_craft::stay_parked() {
    speed = 0;
    if (airport->myhide().visible()) {
        myhide().show_self();
        myhealth().show_healthbar(1s);
    } else {
        myhide().conceal();
    }
    if (myhealth().current_health < myhealth().max_health)
        myhealth().start_increase_health_by_increaser(healing * step_time);
}

void air_craft::taxi_out() {
    const pose waypoint = at_home(route.taxi_take_off_poses[counter]);
    if (glm::distance(position(), waypoint.position) > waypoint_reach) {
        // With nm_counter_speed_up at 2, it makes for waypoint 1 at speed 1 and for waypoint 2 at
        // speed 5.
        speed = counter < route.nm_counter_speed_up ? speed_taxi : speed_take_off;
        step_toward(waypoint.position);
    } else if (!aligned(self().rotation(), waypoint.rotation)) {
        // At each waypoint it stops and turns on the spot before it goes on to the next. After the
        // last, counter equals the size and is no valid index until fly_home resets it.
        turn_to(waypoint.rotation);
    } else if (++counter == route.taxi_take_off_poses.size()) {
        take_off_point_tmp = at_home({route.take_off_point}).position;
        set_mode(mode_plane::take_off);
    }
}

void air_craft::land() {
    if (!airport || !airport->entry().built())
        return set_mode(mode_plane::wait_for_airport);
    speed = speed_take_off;
    const pose touchdown = at_home(route.taxi_to_shelter_poses.front());
    const float distance = glm::distance(position(), touchdown.position);
    if (distance > 4) {
        fly_toward(touchdown.position, false);
    } else if (distance > 1 && distance != 4) { // exactly 4 counts as touched down
        step_toward(touchdown.position);
        turn_to(touchdown.rotation);
    } else {
        // Touchdown used up pose 0, and taxi_in also reads the pose before counter, so it must
        // start at 1 or higher.
        counter = 1;
        set_mode(mode_plane::taxi_to_shelter);
    }
}

void air_craft::taxi_in() {
    speed = speed_taxi;
    const pose waypoint = at_home(route.taxi_to_shelter_poses[counter]);
    if (glm::distance(position(), waypoint.position) > waypoint_reach) {
        step_toward(waypoint.position);
        // While rolling it takes the heading of the waypoint behind it, and turns to the new one
        // only on arrival.
        turn_to(at_home(route.taxi_to_shelter_poses[counter - 1]).rotation);
    } else if (!aligned(self().rotation(), waypoint.rotation)) {
        turn_to(waypoint.rotation);
    } else if (++counter == route.taxi_to_shelter_poses.size()) {
        set_mode(mode_plane::idle);
        // The next taxi_out starts from the first pose.
        counter = 0;
        // Hangs the same load again, since each release hid its weapon and may have changed it to
        // weapon 0.
        rearm(load);
        airport->iam_landing(*this);
    }
}

// Airports come before carriers.
void air_craft::find_another_airport(bool set_back_tobase) {
    shelter_deck* found = nullptr;
    for (const bool carriers : {false, true})
        world().each<shelter_deck>([&](shelter_deck& deck) {
            // take_in comes last because it can hand over a place: it is asked only of a deck that
            // passes every other test, and no more once one has accepted.
            if (!found && deck.layout.moves == carriers && deck.myuid().owner == myuid().owner &&
                deck.entry().alive() && deck.entry().built() && deck.take_in(*this))
                found = &deck;
        });
    if (found && set_back_tobase)
        set_mode(mode_plane::back_to_base);
}

} // namespace vx
