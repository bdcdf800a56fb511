// A titled group within a panel.
#pragma once

#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/pictures.h"

namespace vx {

// A card panel whose constructor puts a row with an icon and a title at the top, so that whatever
// its user adds later comes after that heading.
struct section_card : ui::chained<section_card, ui::panel> {
    section_card(std::string title, std::string symbol) : chained(ui::surface::card) {
        padding(14, 10).gap(8);
        auto& top = add<ui::row>().gap(8);
        top.add<ui::icon>(std::move(symbol), 22, ui::theme::accent);
        top.add<ui::label>(std::move(title)).bold().one_line().grow();
    }
};

} // namespace vx
