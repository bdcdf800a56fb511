#include "battleui/signals/cooldown_button.h"

#include "engine/ui/draw_list.h"

namespace vx {

cooldown_button::cooldown_button(std::string name, std::string symbol, ui::action open)
    : square_button(std::move(name), std::move(symbol), [this, open] {
          if (can_send())
              open();
      }) {}

routine cooldown_button::timer_send() {
    constexpr int ticks = 51;
    for (int tick = 1; tick <= ticks; ++tick) {
        fill = float(tick) / ticks;
        co_await wait(0.1s);
    }
}

void cooldown_button::draw_over(ui::draw_list& out) const {
    if (can_send())
        return;
    out.box(area, ui::theme::scrim, ui::theme::control_radius);
    out.ring(area.center(), area.width() / 2 - 4, 3, ui::theme::accent, fill);
}

} // namespace vx
