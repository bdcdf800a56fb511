// A command card on the screen: its price and cool-down, the drag onto the battlefield, and the send.
#pragma once

#include "battleui/cards/card_aim.h"
#include "battleui/cards/command_tile.h"

namespace vx {

class card_ctrl final : public command_tile {
public:
    // With `selected_multi` it is a group card, and commands all of those objects.
    // Its count is shown in the timer's place, or with `count_in_price` in place of a card's own text.
    card_ctrl(ui_mngr& hud, std::string name, card_face face, std::vector<std::string> selected_multi,
              bool count_in_price = false);

    // Adds an aircraft's attack/patrol switch and its return button, if the card has them.
    void add_aircraft_buttons(ui::widget& beside);

private:
    void attached() override;
    void aim(const ray& sight) override;
    void release() override;

    void add_picture();
    bool havemoney();
    void show_hint() const;
    void press();
    void return_airplane_from_attack();
    // False when the executing object has gone, and the card with it.
    bool send_data(vec3 target_pos, const strct_obj_base* selected_obj);
    routine timer_enum();
    void set_timer_text(std::string_view text);

    card_face face;
    std::vector<std::string> selected_multi;
    std::optional<card_aim> drag;
    ui::label* txt_timer = nullptr;
};

} // namespace vx
