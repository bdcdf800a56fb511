#include "battleui/signals/cooldown_button.h"

#include "engine/ui/draw_list.h"

namespace vx {

cooldown_button::cooldown_button(std::string name, std::string symbol, ui::action open)
    : square_button(std::move(name), std::move(symbol), [this, open] {
          if (can_send())
              open();
      }) {}

// In single precision the steps of 0.1 fall short of 5 after fifty, so the wait is 5.1 s and the fill ends
// a little past full.
routine cooldown_button::timer_send() {
    float t = 0;
    fill = 0;
    while (t < 5) {
        t += 0.1f;
        fill = t / 5;
        co_await wait(0.1s);
    }
    fill = 1;
}

void cooldown_button::draw_over(ui::draw_list& out) const {
    if (can_send())
        return;
    out.box(area, ui::theme::scrim, ui::theme::control_radius);
    out.ring(area.center(), area.width() / 2 - 4, 3, ui::theme::accent, fill);
}

} // namespace vx
