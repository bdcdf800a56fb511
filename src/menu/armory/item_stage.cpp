/*
 * Lays out the middle of the armory: a turning model or a still picture, with the name and the
 * unlock condition over it. One pair of methods switches between the two views, another writes or
 * toggles the condition.
 */
#include "menu/armory/item_stage.h"

#include "engine/ui/ui.h"
#include "menu/armory/model_viewer.h"
#include "menu/unlocks/unlock_condition.h"

namespace vx {

using namespace ui;

// The viewer is added first, so the widgets that follow lie over it.
item_stage::item_stage() : viewer(add<model_viewer>()) {
    grow();
    pic_base = &add<model_picture>().named("pic_base").visible(false);
    auto& top = add<row>().anchored(anchor::top_edge).padding(14, 10).align_items(align::start);
    auto& words = top.add<column>().grow().gap(0);
    txt_name = &words.add<label>().named("txt_name").heading().one_line().shadowed();
    txt_detail = &words.add<label>("", theme::caption).muted().one_line().shadowed();
    words.touchable = false;
    tools = &top.add<row>();

    base_description_item = &add<panel>().named("description").anchored(anchor::bottom).margin(10);
    base_description_item->arrange_as(flow::row).padding(14, 8).min_size(380, 0).hide();
}

// The texts are passed on unescaped, so a caller with a plain name must escape it first.
void item_stage::caption(std::string_view item_name, std::string_view detail) {
    txt_name->text(item_name);
    txt_detail->text(detail);
}

void item_stage::set_pic_item(const model_ptr& shown, color trim) {
    pic_base->model(shown).trim(trim).visible(true);
    // Hiding the viewer also makes its own routine switch off its models, which other viewers'
    // cameras would otherwise see.
    viewer.visible(false);
}

void item_stage::set_model_viewer() {
    pic_base->visible(false);
    viewer.visible(true);
}

void item_stage::show_discreption(const strct_unlock_result& lock) {
    base_description_item->visible(lock.locked());
    if (!lock.locked())
        return;
    base_description_item->clear();
    base_description_item->add<icon>("lock", 26, theme::accent);
    auto& words = base_description_item->add<column>().grow().gap(4);
    words.add<label>(escape(lock.text), 17).one_line();
    words.add<progress_bar>(lock.progress).height(6);
}

// Writes nothing itself, so until a lock has been described the panel it shows is empty.
void item_stage::show_discreption(bool show) {
    base_description_item->visible(show);
}

} // namespace vx
