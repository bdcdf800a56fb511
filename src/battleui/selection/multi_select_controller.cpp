#include "battleui/selection/multi_select_controller.h"

#include "battleui/camera/cam_mngr.h"
#include "battleui/cards/command_bar.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/cards/card_holder.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr float mindragdistance = 16;

object& add_ring(strct_obj_base& around) {
    const vec3 reach = around.mybox->world_box().half_size;
    auto& ring = around.myhide->model().create_child("selected").add<ring_view>();
    ring.self().set_local_position(axis::up * 0.15f);
    ring.radius = glm::length(flat(reach)) + 0.3f;
    ring.width = 0.16f;
    ring.tint = theme::faded(theme::white, 0.8f);
    return ring.self();
}

} // namespace

multi_select_controller::multi_select_controller(ui_mngr& hud) : hud(hud) {
    named("selection_box").hide();
    lets_taps_through = true;
    ui::widget& buttons = *hud.places.actions;
    img_btn_select = &buttons.add<hud::square_button>("select_box", "select", [this] { arm(!visible()); });
    buttons.add<hud::square_button>("select_in_view", "screen", [this] {
        select_objinbox({{}, canvas().size()});
    });
    buttons.add<hud::square_button>("select_all", "tank", [this] { SelectAllObjects(); });

    on_drag = [this](const pointer& finger) {
        selectionbox.reset();
        if (glm::distance(finger.start, finger.position) > mindragdistance)
            selectionbox = {glm::min(finger.start, finger.position), glm::max(finger.start, finger.position)};
    };
    on_up = [this](const pointer&) {
        if (const auto box = std::exchange(selectionbox, std::nullopt))
            select_objinbox(*box);
    };

    command_panel& panel = hud.myplctrl->panel;
    panel.on_selected.subscribe(*this, [this, &panel] {
        auto* tapped = panel.last_item_select();
        setselected(tapped ? std::vector{&tapped->entry()} : std::vector<strct_obj_base*>());
    });
}

void multi_select_controller::arm(bool on) {
    visible(on);
    img_btn_select->selected(on);
}

// A helicopter counts as inside every box, wherever it flies.
void multi_select_controller::select_objinbox(const ui::rect& box) {
    select([&](const strct_obj_base& unit) {
        if (unit.is(unit_type::heli))
            return true;
        const vec3 seen = hud.cam->cam().to_screen(unit.position());
        return seen.z > 0 && seen.x >= box.min.x && seen.x < box.max.x && seen.y > box.min.y &&
               seen.y <= box.max.y;
    });
}

void multi_select_controller::SelectAllObjects() {
    select([](const strct_obj_base& unit) { return unit.is(unit_type::ground_unit); });
}

void multi_select_controller::select(const std::function<bool(const strct_obj_base&)>& wanted) {
    arm(false);
    std::vector<strct_obj_base*> units;
    std::vector<std::string> ids;
    for (const unit_type kind : {unit_type::ground_unit, unit_type::heli})
        for (auto* each : hud.myplctrl->all_objs.all())
            if (each->is(kind) && !each->client && each->alive() && each->get<card_holder>() &&
                wanted(*each)) {
                units.push_back(each);
                ids.push_back(each->uid.id);
            }
    if (units.empty())
        return setselected({});
    play_sound(world(), "select");
    hud.base_ui_build->show_group(*units[0]->get<card_holder>(), std::move(ids));
    setselected(units);
}

void multi_select_controller::setselected(const std::vector<strct_obj_base*>& units) {
    for (const auto& ring : std::exchange(rings, {}))
        if (ring)
            ring->destroy();
    for (auto* each : units) {
        each->myhealth->show_healthbar();
        rings.emplace_back(add_ring(*each));
    }
}

void multi_select_controller::draw(ui::draw_list& out) const {
    if (selectionbox)
        out.box(*selectionbox, {.fill = theme::faded(theme::good, 0.18f),
                                .radius = 4,
                                .border = 2,
                                .border_color = theme::good});
}

} // namespace vx
