// The helicopter cards of a building that is no airport. There is one for each model, and they share one card
// number, and so one cool-down.
#pragma once

#include <vector>

#include "core/cards/card_face.h"

namespace vx {

struct catalogue_entry;

class helipad {
public:
    explicit helipad(blueprint& plan);

    bool empty() const { return list_model_heli.empty(); }
    // `shared` carries the building, the card number and the cool-down.
    // `show_heli_card`: one card per model, all sharing one number, cool-down and guard.
    void add_faces(std::vector<card_face>& row, const card_face& shared) const;
    bool accepts(const strct_obj_base& site, const strct_card& card) const;
    void action_send_heli(strct_obj_base& site, const strct_card& card) const;

private:
    std::vector<const catalogue_entry*> list_model_heli;
    std::vector<card_definition> ui_heli_create;
};

} // namespace vx
