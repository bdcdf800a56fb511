// Draws an ability sheet: a caption, a bar and a figure in each row.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

struct ability_sheet;

class ability_panel final : public ui::chained<ability_panel, ui::panel> {
public:
    ability_panel();

    void show_sheet(const ability_sheet& sheet);
};

} // namespace vx
