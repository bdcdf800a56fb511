// The card that switches between the views of an airport or a carrier.
#pragma once

#include "core/cards/card_face.h"

namespace vx {

namespace ui {
class widget;
}

// The last choice gets a row of its own, under the others.
void add_view_switch(ui::widget& to, const std::vector<card_face::choice>& choices);

} // namespace vx
