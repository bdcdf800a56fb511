/*
 * Carries one tile of the build bar from the press through the drag to the placement. A press
 * tells the player what stands in the way, aim creates and moves a build_cursor, and release sends
 * the place which that cursor last approved. Each step asks the build rules and the money afresh,
 * since both can change during a drag.
 */
#include "battleui/build/builder_item_ui.h"

#include "battleui/build/build_cursor.h"
#include "battleui/cards/command_bar.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/objects/blueprint.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float ground_reach = 800;

constexpr const char* msg_need_money = "پول کافی نیست";
constexpr const char* msg_cant_build = "امکان ساخت نیست";
constexpr const char* msg_must_in_show_area = "بایستی در قسمت شناسایی شده دشمن بسازید";
constexpr const char* msg_must_build_first = "پیش نیاز دارد";

// A missing ability is named once the player has come as far as this building.
constexpr struct {
    std::string_view ability;
    building_role after;
    const char* message;
} ability_hints[] = {
    {ability::contract, building_role::information, "نیاز به استخدام تروریست در اتاق عملیات"},
    {ability::mozdoor, building_role::airport, "نیاز به استخدام مزدور در ساختمان اطلاعات"},
};

} // namespace

builder_item_ui::builder_item_ui(ui_mngr& hud, const catalogue_entry& item)
    : command_tile(hud, "build_" + item.id, item.name), item(item),
      cost_money(int(myplctrl.settings.GetFloat(item.cost_key, 0))), debug_mode(item.debug_mode) {
    show_model(myplctrl.world().service<const blueprints>()[item].model());
    show_price(cost_money);
    on_down = [this](const pointer&) { touch_down(); };
    allow_drags();
}

// Every change of money asks again, and the bar is rebuilt whenever a building rises, finishes or goes.
void builder_item_ui::attached() {
    myplctrl.money.on_changed.subscribe(*this, [this] { havemoney(); });
    // Sets the first tint without waiting for a change of money.
    havemoney();
}

// Makes new rules for each question, without the tractor cache that the drag's cursor gets.
bool builder_item_ui::chk_can_build() const {
    return build_rules(myplctrl, myplctrl.match.mynetid).chk_can_build(item);
}

bool builder_item_ui::affordable() const {
    return myplctrl.money.chk_have_money_safe(cost_money);
}

// Leaves money out, so it can tint a tile as buildable that the player cannot afford. Calling
// havemoney afterwards, which tests both, settles the tint.
bool builder_item_ui::showcanbuild() {
    const bool can = chk_can_build();
    tint_picture(can);
    return can;
}

bool builder_item_ui::havemoney() {
    const bool can = affordable() && chk_can_build();
    tint_picture(can);
    return can;
}

void builder_item_ui::touch_down() {
    if (!showcanbuild()) {
        hud.show_msg(msg_cant_build);
        return chk_need_building();
    }
    // A later message replaces the one before it at once.
    if (item.must_in_show_area)
        hud.show_msg(msg_must_in_show_area);
    // The build rules have just passed, so a failure here is put down to money.
    if (!havemoney())
        hud.show_msg(msg_need_money);
}

void builder_item_ui::chk_need_building() {
    // Both lists are joined and highlighted whole, including buildings that the player already
    // has.
    std::vector needed = item.needs;
    needed.insert(needed.end(), item.needs_one_of.begin(), item.needs_one_of.end());
    const std::string& me = myplctrl.match.mynetid;
    // An item with neither list ends here, so the ability hints below are for items that also need
    // a building.
    if (needed.empty())
        return;
    hud.show_msg(msg_must_build_first);
    hud.base_ui_build->highlight_buildings(needed);

    // A hint that applies is shown after the general message, and so takes its place.
    for (const auto& hint : ability_hints)
        if (item.needs_ability == hint.ability && !myplctrl.all_objs.has_ability(me, hint.ability) &&
            myplctrl.all_objs.has_built(me, *myplctrl.items.faction(item.faction)->building(hint.after)))
            hud.show_msg(hint.message);
}

// A running blink stops first, which restores the tint.
void builder_item_ui::show_highlight(bool on) {
    shower_ienum.stop();
    img_item->alpha = 1;
    showcanbuild();
    if (on)
        shower_ienum.restart(blink());
}

// Fades the picture in over one second and out over another. It counts real time, so the game's
// speed does not matter, and a slow frame makes a larger step: at 0.25 seconds a frame, each fade
// takes four frames.
routine builder_item_ui::blink() {
    float& alpha = img_item->alpha;
    double last = real_time();
    for (alpha = 0; alpha < 1;) {
        co_await next_frame();
        // The exchange returns the last frame's time and stores the present one, so each pass adds
        // just its own length.
        alpha += float(real_time() - std::exchange(last, real_time()));
    }
    alpha = 1;
    while (alpha > 0) {
        co_await next_frame();
        alpha -= float(real_time() - std::exchange(last, real_time()));
    }
    // The fade out ends at zero or a little below, which would leave the picture invisible.
    alpha = 1;
    showcanbuild();
}

void builder_item_ui::aim(const ray& sight) {
    // Both calls also refresh the tint. While either fails, no cursor is created, and one that
    // exists stays where it was.
    if (!showcanbuild() || !havemoney())
        return;
    // linetrace: a ray that hits no ground gives the world's origin.
    const auto hit = world().space().raycast(sight, ground_reach, layer::ground);
    const vec3 point = hit ? hit.point : vec3(0);
    // The first aim that passes creates the cursor, and later ones move the same object.
    if (!cursor) {
        cursor = world().create("build cursor");
        cursor->add<build_cursor>(myplctrl, item, cachedTractors, debug_mode);
    }
    auto* marker = cursor->get<build_cursor>();
    marker->set_cursore_position(point);
    marker->check_near_flag();
}

void builder_item_ui::release() {
    if (!showcanbuild())
        return;
    if (!havemoney()) {
        log_info(world(), "not enough money");
        return hud.show_msg(msg_need_money);
    }
    // No cursor means that no aim got through, which is refused like a red place. can_use is the
    // verdict of the last aim; the place is not tested again here.
    const auto* marker = cursor ? cursor->get<build_cursor>() : nullptr;
    if (!marker || !marker->can_use)
        hud.show_msg(msg_cant_build);
    else
        myplctrl.send_placement(item, myplctrl.match.mynetid, marker->place());
    remove_cursor();
}

} // namespace vx
