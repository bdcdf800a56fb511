// The shelters and pads of an airport, a carrier or a drone base, and what their cards do. Each place has one
// card. With a `created_uid` the card builds a unit there; without one it launches or recalls what is there.
//
// The object's card_holder asks `accepts` before it pays, and then has the card carried out.
#pragma once

#include "core/cards/card_definition.h"
#include "core/messages.h"
#include "core/objects/match_component.h"
#include "engine/event.h"
#include "units/air/deck/deck_layout.h"

namespace vx {

class air_craft;
class blueprint;

// One place as it stands now.
struct strct_pos_airport {
    const deck_place& plan;
    // An aircraft stays here while it is out; a launched drone does not.
    std::vector<handle<strct_obj_base>> units;
    // In game time: when its card may be used again, and when it is no longer refused.
    double ready_at = 0, guarded_until = 0;
    // A launch that reached a peer's copy before its aircraft was parked.
    std::optional<strct_card> early_launch;

    // Null for an empty place.
    strct_obj_base* created_aircraft() const;
    // The same, for a shelter.
    air_craft* aircraft() const;
    // The model number of what it holds, or -1.
    int nm_model() const;
};

class shelter_deck final : public match_component, public receiver<msg::dead> {
public:
    struct definition : deck_layout {
        explicit definition(blueprint& plan);

        card_definition create_card, launch_card;
    };

    explicit shelter_deck(const definition& layout);

    const definition& layout;
    // In card order.
    std::vector<strct_pos_airport> places;

    // Null for a number that is not one of its cards.
    const strct_pos_airport* place_of(int nm_card) const;
    // The whole seconds for which the place's card still cools down.
    float remain_time(const strct_pos_airport& place) const;

    // Before the owner sends a launch: what is out of stock gives way to weapon 0, for every copy alike.
    void settle_load(strct_card& card) const;
    bool accepts(const strct_card& card) const;
    // A shelter's card sent by its return button: the aircraft is called home, and nothing else is done.
    bool calls_home(const strct_card& card) const;
    // Whether the card's place has been used too lately for another delivery.
    bool guard_closed(const strct_card& card) const;
    void carry_out(const strct_card& card);

    // Gives a homeless aircraft the first empty shelter that takes its model.
    bool take_in(air_craft& homeless);
    void iam_landing(const air_craft& parked);
    void iam_destroy() { on_changed(); }
    // A unit has come back, or is lost.
    event<> on_changed;

    void receive(const msg::dead&) override;

private:
    void awake() override;
    bool can_launch(const air_craft& aircraft) const;
    static bool has_target(const strct_card& card);
    void action_send_airplane(strct_pos_airport& shelter, const strct_card& card);
    void action_send_dron(strct_pos_airport& pad, const strct_card& card);
    void create_drones(strct_pos_airport& pad, const strct_card& card);
    // The card's cool-down, and with it its re-use guard (start_timer_canuseforce).
    void start_timer(strct_pos_airport& place);
    // The card's target object, which must be owned by somebody unless `any_owner`.
    strct_obj_base* target_of(const strct_card& card, bool any_owner) const;
    void assign(strct_pos_airport& shelter, air_craft& aircraft);
    pose anchor(const std::string& series, int index) const;
    void give_away();
};

// Adds the deck and its cards to an entry that has the field `deck`.
void plan_deck(blueprint& plan);

} // namespace vx
