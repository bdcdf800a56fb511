// Opens the markers or the stickers, and rests for about five seconds after one was sent.
#pragma once

#include "battleui/hud/hud_style.h"

namespace vx {

class cooldown_button final : public hud::square_button {
public:
    cooldown_button(std::string name, std::string symbol, ui::action open);

    void cool_down() { resting.restart(timer_send()); }
    bool can_send() const { return !resting.running(); }

private:
    void draw_over(ui::draw_list& out) const override;
    routine timer_send();

    routine_slot resting;
    float fill = 1;
};

} // namespace vx
