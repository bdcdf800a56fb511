/*
 * Extends a button with a menu that is built anew on each opening, in the top layer. A stack over
 * the whole screen catches taps beside the list, and destroying it closes everything. The `menu`
 * handle tells whether one is open. The menu's callbacks hold a handle to the button, since it may
 * be gone when they run.
 */
#include "engine/ui/drop_down.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/flow_layout.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll.h"

namespace vx::ui {

drop_down::drop_down(std::string name, std::vector<std::string> choices, int index,
                     std::function<void(int)> on_change)
    : chained(std::move(name)), on_change(std::move(on_change)), choices(std::move(choices)) {
    value(index).justify(align::start).min_size(160, theme::touch_size);
    // Leaves room for the arrow from `draw`: centred at 22 and 20 wide, it ends at 32.
    change().padding.left = 36;
}

drop_down::~drop_down() {
    if (menu)
        menu->destroy();
}

drop_down& drop_down::options(std::vector<std::string> to) {
    choices = std::move(to);
    // An open menu still lists the old choices, and its indices would pick from the new ones.
    if (menu)
        menu->destroy();
    return value(current);
}

drop_down& drop_down::value(int index) {
    // With three choices, 7 becomes 2. With none, the upper bound is -1 and the outer `max` makes
    // it 0, which is why the text below tests for an empty list.
    current = std::max(0, std::min(index, int(choices.size()) - 1));
    text(choices.empty() ? "" : choices[current]);
    return *this;
}

void drop_down::choose(int index) {
    menu->destroy();
    if (index == current)
        return;
    value(index);
    // Calls a copy, so the callback may replace `on_change` or destroy this widget while it runs.
    if (const auto call = on_change)
        call(index);
}

void drop_down::tapped(const pointer& finger) {
    button::tapped(finger);
    if (menu)
        return;
    const rect own = bounds();
    auto& cover = canvas().root(layer::top).add<stack>().padding(8);
    menu = cover;
    cover.on_tap = [&cover] { cover.destroy(); };
    const handle<drop_down> self(this);
    cover.each_frame([self, &cover] {
        if (!self || !self->shown())
            cover.destroy();
    });

    auto& sheet = cover.add<panel>(surface::solid).padding(4).min_size(own.width(), 0).max_height(400);
    auto& list = sheet.add<scroll>().gap(0);
    for (int i = 0; i < int(choices.size()); ++i) {
        const auto pick = [self, i] {
            if (self)
                self->choose(i);
        };
        auto& entry = list.add<button>(name + "_" + std::to_string(i), choices[i], pick);
        entry.quiet().selected(i == current).justify(align::start);
    }

    // Under the button when there is room, and always on the screen.
    const rect room = cover.layout().padding.inside(cover.bounds());
    // Measured now, ahead of the layout, because the place depends on the size.
    const float wide = flow_layout::outer_width(sheet), tall = flow_layout::outer_height(sheet, wide);
    // With the button from 550 to 600, a list 200 tall and room down to 712, the list would end at
    // 804, so it goes above and starts at 550 - 4 - 200 = 346.
    const float top = own.max.y + 4 + tall <= room.max.y ? own.max.y + 4 : own.min.y - 4 - tall;
    // Right edges line up unless that would pass the left or top of the room. The offset counts
    // from the corner of the room, hence the subtraction.
    sheet.anchored(anchor::top_left).offset(glm::max(vec2(own.max.x - wide, top), room.min) - room.min);
    if (!choices.empty())
        list.reveal(*list.children()[current]);
    sheet.pop_in();
}

void drop_down::draw(draw_list& out) const {
    button::draw(out);
    out.icon(rect::around({area.min.x + 22, area.center().y}, vec2(20)), "down", theme::muted);
}

} // namespace vx::ui
