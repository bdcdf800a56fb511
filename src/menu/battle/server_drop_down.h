// Chooses the game server. Its caption is always that of the server in use.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class ui_menu;

class server_drop_down final : public ui::widget {
public:
    explicit server_drop_down(ui_menu& menu) : menu(menu) {}

private:
    void attached() override;
    int server_in_use() const;
    void change_item(int index);

    ui_menu& menu;
    double can_change_from = 0;
};

} // namespace vx
