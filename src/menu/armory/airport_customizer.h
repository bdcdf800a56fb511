// Chooses what each place of an airport or a drone base builds in battle. Every choice is stored at once,
// under the keys that the deck reads.
#pragma once

#include <span>

#include "engine/ui/containers.h"
#include "units/air/deck/deck_layout.h"

namespace vx {

class ability_panel;
namespace ui {
class label;
class progress_bar;
} // namespace ui
class armory_tree;
class item_list;
class item_stage;
class ui_menu;
struct item_tile;

// Until then, the ways to the customisation carry a dot.
bool customize_viewed(const safeCalculator& store);

// One level of an aircraft, and the experience it takes.
struct strct_lvl_airplane {
    std::string name_lvl;
    int xp_need = 0;
};
struct lvl_airplane_view {
    std::string text;
    float fill = 0;
};
// What the level bar shows at `level`: the last level reached, and how far the next one is.
lvl_airplane_view lvl_airplane_of(float level, std::span<const strct_lvl_airplane> all_lvl_airplane);

class airport_customizer final : public ui::row {
public:
    airport_customizer(ui_menu& menu, const armory_tree& tree);

    void open_customize_airport(const catalogue_entry& airport);
    void open_customize_airport_refresh();
    // The aircraft's level bar; nothing in the menu opens it yet.
    void show_lvl_airplane(float level);
    void close_lvl_airplane();
    // Leaving the customisation.
    void close_panel_customize();

private:
    void select_slot(int nm);
    void select_model(int position);
    void select_missile(int nm);
    void selected(bool missile_tapped);
    void show_missile_customize();
    void close_missile_show();

    const deck_place& slot() const { return slots[nm_select_item]; }
    item_tile tile_of(const catalogue_entry& entry) const;
    // Without `refreshed`, as on opening: a drone's or a helicopter's bars are left as they are.
    void draw(bool refreshed);
    void fill_slots();
    void fill_models();
    void show_aircraft(const catalogue_entry& aircraft);
    // The shelter's aircraft with its weapon on every hardpoint, or in the missile view the weapon alone.
    void show_shelter_model(const catalogue_entry& aircraft, const catalogue_entry& weapon);

    ui_menu& menu;
    const armory_tree& tree;
    // Shelters, then drone slots, then the helicopter's.
    std::vector<deck_place> slots;
    int nm_select_item = 0;
    // Whether the missile view shows the shelter's weapon by itself, with its name.
    bool missile_viewer = false;

    item_list *slot_list, *model_list, *missile_list;
    item_stage* stage;
    ability_panel* panel_ability;
    ui::widget *btn_show_missile, *btn_backshow_missile;
    ui::widget* base_lvl_airplane;
    ui::progress_bar* fill_lvl_airplane;
    ui::label* txt_lvl_airplane;
};

} // namespace vx
