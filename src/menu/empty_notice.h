// What a list shows while it has nothing in it.
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/pictures.h"

namespace vx {

struct empty_notice : ui::chained<empty_notice> {
    empty_notice(std::string symbol, std::string text) {
        arrange_as(ui::flow::column).align_items(ui::align::center).gap(6).padding(16, 36);
        add<ui::icon>(std::move(symbol), 56, ui::theme::faded(ui::theme::muted, 0.5f));
        add<ui::label>(std::move(text), 18).muted().centered();
    }
};

} // namespace vx
