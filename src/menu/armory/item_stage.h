// The middle of the armory: the model on show, its name, and what would unlock it.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class model_viewer;
struct strct_unlock_result;
namespace ui {
class label;
}

class item_stage final : public ui::chained<item_stage> {
public:
    item_stage();

    // Both are markup.
    void caption(std::string_view item_name, std::string_view detail = {});
    // Shows the condition and its progress, or nothing for what is open.
    void show_discreption(const strct_unlock_result& lock);

    model_viewer& viewer;
    // For buttons over the picture, opposite the name.
    ui::row* tools;

private:
    ui::label *txt_name, *txt_detail;
    ui::widget* base_description_item;
};

} // namespace vx
