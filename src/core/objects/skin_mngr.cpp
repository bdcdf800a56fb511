#include "core/objects/skin_mngr.h"

#include "core/content/catalogue.h"
#include "core/objects/blueprint.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

bool has_skin(const strct_obj_base& wearer, int number) {
    return wearer.view && number >= 0 && number < int(wearer.view->model().skins.size());
}

void set_data_mat(strct_obj_base& wearer, int number) {
    if (has_skin(wearer, number))
        wearer.view->skin = wearer.view->model().skins[number];
}

} // namespace

std::string skin_key(const catalogue_entry& item) {
    return item.id + "_skin";
}

void skin_mngr::check() {
    const int stored = settings().GetInt(skin_key(*entry().item), 0);
    strct_data_skin choice{.uid_base = myuid().id, .skin_nm = has_skin(entry(), stored) ? stored : 0};
    // A stored number that names none of a kind's skins leaves its choice at the first skin.
    const auto& plans = world().service<const blueprints>();
    for (const auto* made : list_sub_item_skin) {
        const int chosen = settings().GetInt(skin_key(*made), 0);
        const bool known = chosen >= 0 && std::size_t(chosen) < plans[*made].model()->skins.size();
        choice.selected_sub_nm.push_back({known ? chosen : 0});
    }
    recive_data_skin(choice);
    myplctrl().sv.sv_send_data_skin(choice);
}

void skin_mngr::recive_data_skin(const strct_data_skin& choice) {
    // The choices for what the building makes hold even when its own skin is one the model lacks.
    if (!choice.selected_sub_nm.empty())
        selected_sub_nm = choice.selected_sub_nm;
    set_data_mat(entry(), choice.skin_nm);
}

void skin_mngr::dress(strct_obj_base& made) const {
    for (std::size_t i = 0; i < list_sub_item_skin.size() && i < selected_sub_nm.size(); ++i)
        if (list_sub_item_skin[i] == made.item)
            set_data_mat(made, selected_sub_nm[i].nm);
}

} // namespace vx
