// The middle of the armory: the model on show, its name, and what would unlock it.
#pragma once

#include "engine/graphics/model.h"
#include "engine/ui/containers.h"

namespace vx {

class model_viewer;
struct strct_unlock_result;
namespace ui {
class label;
class model_picture;
} // namespace ui

class item_stage final : public ui::chained<item_stage> {
public:
    item_stage();

    // Both are markup.
    void caption(std::string_view item_name, std::string_view detail = {});
    // Writes the condition and its progress and shows them; for what is open, hides them as they were
    // written.
    void show_discreption(const strct_unlock_result& lock);
    // On or off, as last written.
    void show_discreption(bool show);
    // A still picture of the model in place of the turning one, or the other way round.
    void set_pic_item(const model_ptr& shown, color trim);
    void set_model_viewer();

    model_viewer& viewer;
    // For buttons over the picture, opposite the name.
    ui::row* tools;

private:
    ui::model_picture* pic_base;
    ui::label *txt_name, *txt_detail;
    ui::widget* base_description_item;
};

} // namespace vx
