// The armory's page: the browser, or in its place the customisation of an airport.
#pragma once

#include "menu/armory/armory_tree.h"
#include "menu/menu_panel.h"

namespace vx {

class airport_customizer;
class armory_browser;

class armory_panel final : public menu_panel {
public:
    explicit armory_panel(ui_menu& menu);

    void opened() override;

    const armory_tree tree;
    armory_browser* browser;
    airport_customizer* customizer;

private:
    void show_customizer(bool on);

    ui::row* panel_country_slot;
    ui::widget* back;
};

void add_armory(ui_menu& menu);

} // namespace vx
