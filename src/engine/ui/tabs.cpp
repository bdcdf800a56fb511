/*
 * Fills a row with one button per caption; a tap on another tab stores its index, marks its button
 * and only then tells the handler.
 */
#include "engine/ui/tabs.h"

#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"

namespace vx::ui {

tabs::tabs(std::string bar_name, const std::vector<std::string>& captions, std::function<void(int)> changed)
    : on_change(std::move(changed)) {
    named(std::move(bar_name)).arrange_as(flow::row).align_items(align::stretch).gap(4).padding(3);
    for (int i = 0; i < int(captions.size()); ++i) {
        // The buttons keep `this`, so the bar must stay at its address while they can be tapped.
        const auto choose = [this, i] {
            if (i == current)
                return;
            value(i);
            if (const auto call = on_change)
                call(i);
        };
        buttons.push_back(&add<button>(name + "_" + std::to_string(i), captions[i], choose).quiet().grow());
    }
    value(0);
}

tabs& tabs::value(int index) {
    current = index;
    // An index out of range is stored all the same and leaves no button marked.
    for (int i = 0; i < int(buttons.size()); ++i)
        buttons[i]->selected(i == index);
    return *this;
}

void tabs::draw(draw_list& out) const {
    out.box(area, theme::well, theme::control_radius + 3);
}

} // namespace vx::ui
