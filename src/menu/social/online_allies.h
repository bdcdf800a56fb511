// The lobby's list of allies who are online, from which one is invited into the room.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class ui_menu;

class online_allies final : public ui::panel {
public:
    explicit online_allies(ui_menu& menu);

private:
    // The first two slots have the list on the left and the others on the right; the same side again closes
    // it.
    void open_list_fr(int slot);
    void fill_list();

    ui_menu& menu;
    ui::widget* content_listfr;
    // Account ids, in the order of the rows.
    std::vector<std::string> listed;
};

} // namespace vx
