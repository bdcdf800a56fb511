// Dresses a building or a ship in the skin that its owner chose in the armory, on every copy.
#pragma once

#include "core/objects/match_component.h"

namespace vx {

// The settings key that holds the number of the chosen skin among those of the entry's model.
std::string skin_key(const catalogue_entry& item);

class skin_mngr final : public match_component {
public:
    // What the building makes and dresses, such as a yard's ships. Set it before `check`.
    std::vector<const catalogue_entry*> list_sub_item_skin;

    // On the owner's copy: applies the stored choices and sends them to the other copies.
    void check();
    // A skin that the model does not have is dropped; the choices for what it makes are taken.
    void recive_data_skin(const strct_data_skin& choice);
    // Gives something that the building has made the skin chosen for its kind (`getmodel_texture` and the
    // unit's `set_texture` in one: a skin here is a whole set of the model's textures).
    void dress(strct_obj_base& made) const;

private:
    std::vector<subitem_nm> selected_sub_nm;
};

} // namespace vx
