// One kind of marker in the tray. It is dragged onto any spot of land or sea.
#pragma once

#include "battleui/cards/card_aim.h"
#include "battleui/cards/command_tile.h"

namespace vx {

class pointer_mngr;

class pointer_btn final : public command_tile {
public:
    pointer_btn(ui_mngr& hud, pointer_mngr& mypointer, int nmcard);

private:
    void aim(const ray& sight) override;
    void release() override;

    pointer_mngr& mypointer;
    card_face face;
    card_aim drag{myplctrl, face};
};

} // namespace vx
