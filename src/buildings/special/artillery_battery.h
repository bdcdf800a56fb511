// A gun emplacement that shells one spot until it is told otherwise. Its cards are, in order: one for each
// gun when there is a choice of them, the fire card, and the stop card if it has one.
#pragma once

#include "buildings/card_building.h"
#include "buildings/special/toggle_site.h"
#include "units/weapons/turret.h"

namespace vx {

class artillery_battery final : public card_building, public toggle_site {
public:
    struct strct_artilary_base {
        // Of its damage set, and of the model that the battery takes with it, if any.
        std::string base_key, model;
    };

    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        std::vector<strct_artilary_base> all_artilary;
        int fire_card = 0;
        seconds fitting_time;
        // The setting that multiplies its health while it is closed; empty for one that never closes.
        std::string key_zarib;
        std::string shell_model;
        float scatter;
        turret::definition aiming;
    };

    explicit artillery_battery(const definition& rules) : card_building(rules), rules(rules) {}

    bool initilize() const { return gun != nullptr; }
    bool start_fire() const { return firing.running(); }

    std::vector<card_face> card_row() override;
    std::optional<card_face> toggle_card() override;
    bool loaded() const override;

private:
    void on_created() override;
    bool accepts(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;
    void on_dead() override;
    void fixed_update() override;

    void fit(int selected_artilary);
    void set_closed(bool closed);
    routine shell_target();
    void shoot();

    const definition& rules;
    const strct_artilary_base* gun = nullptr;
    std::optional<turret> mount;
    vec3 target_pos{};
    double loaded_at = 0;
    int shots = 0;
    bool in_safe_mode = false;
    routine_slot firing;
};

} // namespace vx
