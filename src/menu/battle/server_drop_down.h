// Chooses the game server. Its caption is the server chosen last, even when the coordinator refused the
// switch (it says so itself); before any choice, the server in use.
#pragma once

#include <optional>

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
    std::optional<int> chosen;
};

} // namespace vx
