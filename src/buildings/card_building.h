// The frame of every building: its card row, the way of a card out and back in, payment, cool-downs, the
// guard against a second delivery, the disable period, sale and destruction.
//
// A kind of building says which cards it `accepts` and how to `carry_out` one; the rest is its policy.
// A relayed card passes: sale, accepts, guard, payment, carry_out, guard closes, row refresh.
#pragma once

#include "buildings/card_policy.h"
#include "core/cards/card_holder.h"
#include "core/messages.h"

namespace vx {

class blueprint;

// One card's cool-down and guard.
struct strct_card_building {
    bool canuseforce = true;
    bool canuse = true;
    float period_time = 0;
    float remain_time = 0;
    routine_slot countdown, guard;
};

class card_building : public card_holder, public receiver<msg::dead>, public receiver<msg::disable_for_time> {
public:
    struct definition {
        // Reads `policy` and `cards`. A kind that makes its cards from a roster appends them.
        explicit definition(blueprint& plan);

        card_policy policy;
        std::vector<card_definition> cards;
    };

    // One for each card of the definition, unless the kind asked for another number.
    std::vector<strct_card_building> allcard;
    // False while a cool-down of the whole building runs.
    bool can_use = true;
    bool disable_period = false;
    seconds remain_time_disable{};

    // By default one face for each card of the definition.
    std::vector<card_face> card_row() override;
    void serverdata(strct_card card) override;
    void recivedata(const strct_card& card) final;
    // Whether the card would be carried out if it arrived now, money aside.
    bool would_take(const strct_card& card) const;
    // Whether a card that its owner cannot pay for leaves "need money" in the log.
    bool logs_shortage() const override {
        return frame.policy.when_short == card_policy::shortage::log_and_stop;
    }

    void disable_for_time(seconds time);
    void receive(const msg::disable_for_time& message) final { disable_for_time(message.time); }
    void receive(const msg::dead&) final;

protected:
    explicit card_building(const definition& rules) : card_building(rules, rules.cards.size()) {}
    card_building(const definition& rules, std::size_t card_count) : allcard(card_count), frame(rules) {}

    // On every copy, once the building is set up.
    virtual void on_created() {}
    // Asked on every copy before payment; `nm_card` is known to lie within `allcard`. Refuse here every
    // other number that indexes something, and whatever would take money for nothing.
    virtual bool accepts(const strct_card&) const { return true; }
    // A guard of its own, which drops a second delivery as the frame's does: without a trace.
    virtual bool guard_closed(const strct_card&) const { return false; }
    virtual void carry_out(const strct_card& card) = 0;
    virtual void on_disabled(bool /*now*/) {}
    virtual void on_dead() {}
    // Whether the local player has yet to unlock this card. A building-wide cool-down passes it by.
    virtual bool locked(int /*nm_card*/) const { return false; }

    // The face of a card of the definition, greyed and counting down while it cools.
    card_face face_of(int nm_card);
    card_face face_of(const card_definition& card, int nm_card);

    // Starts the cool-down that the policy gives this card.
    void start_timer(int nm_card);
    // Cools one card for a time, in place of any countdown that it has.
    void cool_down(int nm_card, float time);
    // The guard of the card, or of the whole building (`start_timer_force_used` and `timer_force_used`).
    void start_timer_canuseforce(int nm_card);

    bool takes_taps() const override { return entry().alive() && !disable_period; }

private:
    // Tells the command panel that this copy carried out a card of the local player.
    void handled(const strct_card& card);
    void awake() final;
    void start() final;
    // A number beyond its cards, or a card inside the guard's time.
    bool guarded(const strct_card& card) const;
    routine timer(int nm_card);
    routine timer_canuseforce(int nm_card);
    routine timer_stray_guard();
    routine timer_disable(seconds time);
    void show_effect_disable(bool on);

    const definition& frame;
    bool protect_multi_use = true, stray_open = true;
    routine_slot courtdisable, stray_guard;
    handle<object> prefab_disable;
};

} // namespace vx
