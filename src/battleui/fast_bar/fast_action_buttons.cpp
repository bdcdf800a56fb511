#include "battleui/fast_bar/fast_action_buttons.h"

#include <algorithm>

#include "battleui/hud/hud_style.h"
#include "core/content/catalogue.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"

namespace vx {

fast_action_buttons::fast_action_buttons(pl_controller& myplctrl)
    : myplctrl(myplctrl),
      bars(read_fast_bars(myplctrl.items, *myplctrl.items.faction(myplctrl.match.nm_country))) {
    gap(hud::gap);
    for (std::size_t i = 0; i < bars.size(); ++i)
        list_ui.push_back(&add<hud::square_button>("fast_" + bars[i].building->id, bars[i].icon,
                                                   [this, i] { show_fast_item(i); }));
    // Ground units, ships and helicopters clear the flag; of the buildings, only those that have a bar.
    myplctrl.panel.answers_fast_cards.subscribe(*this, [this](const strct_obj_base& by, bool& answers) {
        answers = !by.is(unit_type::building) ||
                  std::ranges::any_of(bars, [&](const fast_bar& bar) { return bar.rebuilt_after(by); });
    });
    // The bar of the kind of object that carried the card out, whichever bar is open now; ground units and
    // helicopters rebuild none.
    myplctrl.panel.on_fast_action_done.subscribe(*this, [this](strct_obj_base* executor) {
        for (std::size_t i = 0; executor && i < bars.size(); ++i)
            if (bars[i].rebuilt_after(*executor))
                return show_fast_item(i);
    });
}

void fast_action_buttons::show_fast_item(std::size_t index) {
    myplctrl.panel.select(nullptr);
    myplctrl.panel.show_fast_bar(bars[index].cards(myplctrl));
}

} // namespace vx
