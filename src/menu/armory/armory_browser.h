// The armory's four levels: factions, a faction's buildings, what a building makes, and an item's skins.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class ability_panel;
class armory_tree;
class item_list;
class item_stage;
class ui_menu;
struct armory_item;
struct item_tile;

class armory_browser final : public ui::row {
public:
    // The list of factions goes into `head`.
    armory_browser(ui_menu& menu, const armory_tree& tree, ui::row& head,
                   std::function<void(const armory_item&)> on_customize);

    // Lists the factions, with the one looked at last in this menu marked, and clears the lists below them.
    // The stage keeps what it showed.
    void open_item();
    // Back from the customisation: the lists as they are, without the customise button, abilities or model.
    void close_panel_customize();

    // What the entries of each level offer besides a tap; the armory itself does not call them.
    enum class level { country, building, subbuilding, skin };
    // The lock mark of entry `nm` on or off (`mylock`).
    void mylock(level of, int nm, bool show);
    // Whether entry `nm` has conditions at all: a faction, a sub-item or a skin.
    bool chk_must_unlock(level of, int nm) const;
    // The lock mark of a sub-item or skin again: off without conditions, else on exactly when not unlocked.
    void chk_buy(level of, int nm);
    // The tap on a building, sub-item or skin without the availability display and the statistics; a
    // building's sub-items without their stock.
    void click_initlize(level of, int nm);

    int country() const { return nmcountry; }
    bool lists_buildings() const;
    // The building tapped last, whose airport the customise button opens; null while only a faction is
    // chosen.
    const armory_item* building() const;
    bool offers_customization() const;

private:
    // The first list that is made anew, below the one tapped; the others keep their entries.
    enum class rebuilt { buildings, subbuildings, none };
    // Draws the marks and the stage again, and the lists from `lists` on, showing nothing that was hidden.
    void refresh(rebuilt lists);
    void click_country(int nm);
    void click_building(int nm);
    void click_subbuilding(int nm);
    void click_skin(int nm);

    enum class shown_level { country, building, subbuilding };
    void show(shown_level level, rebuilt lists);
    item_list& list_of(level of) const;

    // The building whose sub-items are listed, the one tapped last or shown without checks; null while only a
    // faction is chosen.
    const armory_item* listed_item() const;
    const armory_item* shown_item() const;
    std::vector<item_tile> tiles_of(const std::vector<armory_item>& items) const;
    void show_country();
    void show_item(const armory_item& item);

    ui_menu& menu;
    const armory_tree& tree;
    // The marked entry of each level; the level below the one that was tapped last has its first marked.
    // The skin arrows step from `nmselectedskin`, which a new skin list sets to the skin worn, and which a
    // tap on a skin leaves as it is.
    int nmcountry = 0, nmselecteditemcountry = 0, nmselectedsubitemcountry = 0, nmselectedskin = 0;
    // The building entry whose sub-items and skins are listed. A building shown without checks leaves the
    // indices above as they are, and is marked only when the building index already names it.
    int listed_building = 0;
    // The skin tapped last, looked at on the model; -1 for the one that the item wears.
    int previewed_skin = -1;
    // The level whose entry the stage shows.
    shown_level shown = shown_level::country;
    // Whether a faction was tapped since the armory opened, so that its buildings are listed.
    bool listed = false;
    // Whether the stage shows anything; it is empty after the customisation.
    bool staged = true;
    // Off while `click_initlize` shows an entry.
    bool with_checks = true;
    // On while a skin's tap shows it.
    bool skin_tapped = false;

    item_list *countries, *buildings, *subbuildings, *skins;
    item_stage* stage;
    ability_panel* panel_ability;
    ui::widget* btn_customize_airport;
};

} // namespace vx
