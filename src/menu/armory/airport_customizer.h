// Chooses what each place of an airport or a drone base builds in battle. Every choice is stored at once,
// under the keys that the deck reads.
#pragma once

#include "engine/ui/containers.h"
#include "units/air/deck/deck_layout.h"

namespace vx {

class ability_panel;
class armory_tree;
class item_list;
class item_stage;
class ui_menu;
struct item_tile;

// Until then, the ways to the customisation carry a dot.
bool customize_viewed(const safeCalculator& store);

class airport_customizer final : public ui::row {
public:
    airport_customizer(ui_menu& menu, const armory_tree& tree);

    void open_customize_airport(const catalogue_entry& airport);
    void open_customize_airport_refresh();

private:
    void select_slot(int nm);
    void select_model(int position);
    void select_missile(int nm);
    void show_missile_customize(bool shown);

    const deck_place& slot() const { return slots[nm_select_item]; }
    item_tile tile_of(const catalogue_entry& entry) const;
    void fill_slots();
    void fill_models();
    void show_aircraft(const catalogue_entry& aircraft);

    ui_menu& menu;
    const armory_tree& tree;
    // Shelters, then drone slots, then the helicopter's.
    std::vector<deck_place> slots;
    int nm_select_item = 0;
    // The weapon can be looked at by itself once it has been tapped.
    enum class missile_view { none, offered, shown } missile = missile_view::none;

    item_list *slot_list, *model_list, *missile_list;
    item_stage* stage;
    ability_panel* panel_ability;
    ui::widget *btn_show_missile, *btn_backshow_missile;
};

} // namespace vx
