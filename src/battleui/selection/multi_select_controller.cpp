#include "battleui/selection/multi_select_controller.h"

#include "battleui/camera/cam_mngr.h"
#include "battleui/cards/command_bar.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/cards/card_holder.h"
#include "core/objects/health.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "units/selectable.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr float mindragdistance = 16;

} // namespace

multi_select_controller::multi_select_controller(ui_mngr& hud) : hud(hud) {
    named("selection_box").hide();
    lets_taps_through = true;
    ui::widget& buttons = *hud.places.actions;
    img_btn_select =
        &buttons.add<hud::square_button>("select_box", "select", [this] { turn_active_multi_select(); });
    dif_color_btn_select = img_btn_select->shade;
    buttons.add<hud::square_button>("select_in_view", "screen", [this] { SelectAllObjectsInViewport(); });
    buttons.add<hud::square_button>("select_all", "tank", [this] { SelectAllObjects(); });

    on_drag = [this](const pointer& finger) {
        selectionbox.reset();
        if (glm::distance(finger.start, finger.position) > mindragdistance)
            selectionbox = {glm::min(finger.start, finger.position), glm::max(finger.start, finger.position)};
    };
    // A finger that never moved far enough selects nothing, and the box stays armed.
    on_up = [this](const pointer&) {
        if (const auto box = std::exchange(selectionbox, std::nullopt))
            select_objinbox(*box);
    };
}

void multi_select_controller::turn_active_multi_select() {
    arm(true);
    img_btn_select->shade = color(0, 1, 0, 1);
}

// While armed, this lies over the battlefield and takes the drags that would move the camera.
void multi_select_controller::arm(bool on) {
    visible(on);
}

color multi_select_controller::button_tint() const {
    return img_btn_select->shade;
}

// The lower edges are inside and the upper ones outside, as the view counts them from its bottom left. A unit
// behind the camera is left out, though its mirrored image falls into the box: it is out of sight, and the
// group's next order would send it too. Helicopters are boxed as ground units are;
// the unit's own answer comes last.
void multi_select_controller::select_objinbox(const ui::rect& box) {
    select(true, [&](const strct_obj_base& unit) {
        const vec3 seen = hud.cam->cam().to_screen(unit.position());
        return seen.z > 0 && seen.x >= box.min.x && seen.x < box.max.x && seen.y > box.min.y &&
               seen.y <= box.max.y && dynamic_cast<Iselctable*>(unit.get<card_holder>())->isinselection(seen);
    });
    show_group(true, count_text::timer);
    img_btn_select->shade = dif_color_btn_select;
}

void multi_select_controller::SelectAllObjects() {
    select(false, [](const strct_obj_base&) { return true; });
    show_group(false, count_text::price);
}

void multi_select_controller::SelectAllObjectsInViewport() {
    const vec2 screen = canvas().size();
    select(true, [&](const strct_obj_base& unit) {
        const vec3 seen = hud.cam->cam().to_screen(unit.position());
        return seen.z > 0 && seen.x >= 0 && seen.x <= screen.x && seen.y >= 0 && seen.y <= screen.y;
    });
    show_group(true, count_text::timer);
}

void multi_select_controller::select(bool with_helicopters,
                                     const std::function<bool(const strct_obj_base&)>& wanted) {
    arm(false);
    for (const member& each : std::exchange(selectedObjects, {}))
        if (each.unit)
            each.selectable->setselected(false);
    selectedObjectsuniqid.clear();

    for (const unit_type kind : {unit_type::ground_unit, unit_type::heli}) {
        if (kind == unit_type::heli && !with_helicopters)
            break;
        for (auto* each : hud.myplctrl->all_objs.all()) {
            auto* unit = each->get<card_holder>();
            auto* selectable = dynamic_cast<Iselctable*>(unit);
            if (!each->is(kind) || each->client || each->self().doomed() || !selectable || !wanted(*each))
                continue;
            selectable->setselected(true);
            selectedObjects.push_back({unit, selectable});
            selectedObjectsuniqid.push_back(each->uid);
        }
    }
}

// The cards of the first unit that still has health, ground units first; without one, none are shown. Select
// all takes the first ground unit as it is, and writes the count where the price stands.
void multi_select_controller::show_group(bool by_health, count_text count) {
    if (selectedObjects.empty())
        return;
    std::vector<std::string> ids;
    for (const uniq_id& each : selectedObjectsuniqid)
        ids.push_back(each.id);
    card_holder* leader = nullptr;
    for (const unit_type kind : {unit_type::ground_unit, unit_type::heli})
        for (const member& each : selectedObjects)
            if (!leader && each.unit && each.unit->entry().is(kind) &&
                (!by_health || each.unit->myhealth().current_health > 0))
                leader = each.unit.get();
    if (leader)
        hud.base_ui_build->show_group(*leader, std::move(ids), count == count_text::price);
}

void multi_select_controller::draw(ui::draw_list& out) const {
    if (selectionbox)
        out.box(*selectionbox, {.fill = theme::faded(theme::good, 0.18f),
                                .radius = 4,
                                .border = 2,
                                .border_color = theme::good});
}

} // namespace vx
