// A helicopter. It hovers where it is sent, scans for enemies for its weapons, chases an ordered target, and
// spirals down when it is destroyed. The object is the flying body, so weapons aim at it as at anything else;
// orders and position reports speak of the ground under it.
#pragma once

#include "core/cards/card_holder.h"
#include "core/messages.h"
#include "units/reported_track.h"
#include "units/selectable.h"
#include "units/unit_radar.h"

namespace vx {

class armament;
class blueprint;

class HelicopterController final : public card_holder,
                                   public selectable_unit,
                                   public receiver<msg::dead>,
                                   public receiver<msg::recive_data_imp_from_sv> {
public:
    struct definition {
        explicit definition(blueprint& plan);

        // Move, then attack.
        std::vector<card_definition> cards;
        // Its weapons get no contacts while it travels.
        bool must_stop_when_shot;
    };

    explicit HelicopterController(const definition& rules) : selectable_unit(this), rules(rules) {}

    std::vector<card_face> card_row() override;
    void recivedata(const strct_card& card) override;
    void receive(const msg::dead&) override;
    void receive(const msg::recive_data_imp_from_sv& report) override;

    bool is_moving() const { return isMoving; }

private:
    void start() override;
    void fixed_update() override;
    bool offers_sale() const override { return false; }
    void on_selected() override;

    void MoveTo(vec3 point);
    void travel();
    routine attack();
    void scan();
    routine crash();

    const definition& rules;
    armament* weapons = nullptr;
    std::optional<unit_radar> radar;
    float moveSpeed = 10;

    vec3 targetPosition{};
    bool isMoving = false;
    // What the owner's game last reported; a report further than it can have flown is dropped.
    reported_track track;
    bool jump_logged = false;
    handle<strct_obj_base> enemy_target;
    routine_slot attack_loop;
};

// A helicopter of the maker's owner, which lifts off from the maker's anchor "helipad".
HelicopterController& create_helicopter(strct_obj_base& maker, const catalogue_entry& item, std::string id);

} // namespace vx
