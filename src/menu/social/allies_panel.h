// The player's allies and the requests that they have received, beside the search for other players.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

namespace ui {
class tabs;
}
struct pl_data_lite;

class allies_panel final : public menu_panel {
public:
    explicit allies_panel(ui_menu& menu);

private:
    enum list_mode { frlist, reqglist };

    void opened() override;
    void add_search(ui::widget& to);
    void show_lists();
    void add_ally(const pl_data_lite& ally);
    void add_request(const pl_data_lite& asker);
    void show_result_search(const pl_data_lite& found);

    ui::tabs* selected_list_mode;
    ui::widget *content_frlist_and_reqlist, *content_search_player, *identifiers;
};

void add_allies(ui_menu& menu);

} // namespace vx
