/*
 * Carries a command card from its tile to the command that it sends. The constructor makes it
 * either a button, which goes through press, or a card to drag, which goes through aim and
 * release. Both ways end in send_data, which hands the command to the executing object, opens the
 * sell panel, or takes the card away when that object is gone. face holds the state that they
 * share: choosed greys the card and blocks it during a cool-down, and timer_enum clears it when
 * the time is up.
 */
#include "battleui/cards/card_ctrl.h"

#include <fmt/core.h>

#include "battleui/cards/card_cursor.h"
#include "battleui/cards/formation.h"
#include "battleui/hud/hud_dialogs.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/art/model_library.h"
#include "core/cards/card_holder.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr float patrol_radius = 30;
constexpr color color_air_patrol = rgb(0x7fffd4);

ui::panel& add_chip(ui::widget& to, ui::anchor at) {
    auto& chip = to.add<ui::panel>(ui::surface::well).fill(theme::faded(theme::backdrop, 0.8f)).radius(7);
    return chip.arrange_as(ui::flow::row).anchored(at).padding(5, 0).gap(2);
}

} // namespace

card_ctrl::card_ctrl(ui_mngr& hud, std::string name, card_face shown, std::vector<std::string> group,
                     bool count_in_price)
    : command_tile(hud, std::move(name), shown.card.name), face(std::move(shown)),
      selected_multi(std::move(group)) {
    // This must come first: it creates the timer's label, which set_timer_text writes to without a
    // test.
    add_picture();
    if (face.txt_cost)
        txt_cost->text(*face.txt_cost);
    else
        show_price(face.price());
    // The description takes over the price's label, whatever was written there above.
    if (!face.txt_discription.empty()) {
        txt_cost->text(face.txt_discription).font_size(12);
        width(tile_size.x * 1.6f);
    }
    locked(face.is_lock);
    if (!face.txt_timer.empty())
        set_timer_text(face.txt_timer);
    // With count_in_price and no cost text of its own, the card keeps its price and the count is
    // not shown.
    if (!selected_multi.empty()) {
        const std::string count = fmt::format("{} انتخاب شده", selected_multi.size());
        // Its price stands where a card shows one.
        if (!count_in_price)
            set_timer_text(count);
        else if (face.txt_cost)
            txt_cost->text(count).font_size(14);
    }

    on_down = [this](const pointer&) { show_hint(); };
    // A button card goes when the touch ends where it began: the bar scrolls, and a swipe that starts on a
    // card must not send it.
    if (face.card.is_btn || face.on_tap)
        on_tap = [this] { press(); };
    else if (face.mybase)
        allow_drags();
}

void card_ctrl::add_picture() {
    const auto& models = myplctrl.world().service<model_library>();
    if (!face.card.picture.empty())
        show_model(models.get(face.card.picture));
    else if (!face.card.icon.empty())
        img_item->add<ui::icon>(face.card.icon, 44, face.is_sell_card ? theme::danger : theme::text)
            .anchored(ui::anchor::center);

    if (!face.txt_count_missile.empty() || !face.pic_missile_airplane.empty()) {
        auto& stock = add_chip(*img_item, ui::anchor::top_left);
        if (!face.pic_missile_airplane.empty())
            stock.add<ui::model_picture>(models.get(face.pic_missile_airplane)).size(28, 20);
        stock.add<ui::label>(face.txt_count_missile, 14).bold();
    }
    // It lies over the picture, but is not greyed with it.
    txt_timer = &add_chip(*img_item->parent(), ui::anchor::bottom).visible(false).add<ui::label>().bold();
}

void card_ctrl::attached() {
    myplctrl.money.on_changed.subscribe(*this, [this] { havemoney(); });
    // The subscription reports only later changes, so the first tint needs a call of its own.
    havemoney();
    // A card that is greyed with no time left to count gets no timer, and stays greyed.
    if (face.choosed && face.remain_time > 0)
        run(timer_enum());
}

void card_ctrl::add_aircraft_buttons(ui::widget& beside) {
    if (!face.btn_patrol_attack && !face.btn_return_from_attack)
        return;
    auto& buttons = beside.add<ui::column>().gap(2).height(tile_size.y).width(theme::touch_size);
    if (face.btn_patrol_attack) {
        auto& change = buttons.add<ui::button>(name + "_patrol").arrange_as(ui::flow::column).gap(0).grow();
        auto& attack = change.padding(2).add<ui::icon>("attack", 24);
        attack.visible(!face.air_load);
        auto& patrol = change.add<ui::icon>("patrol", 24);
        change.justify(ui::align::center).gap(face.btn_return_from_attack ? 0 : 16);
        // The tap handler keeps a copy of this, since the function has returned long before a tap.
        const auto show_choice = [this, &attack, &patrol] {
            attack.tint(face.is_patrol ? theme::white : hud::usable);
            patrol.tint(face.is_patrol ? hud::usable : theme::white);
        };
        change.on_tap = [this, show_choice] {
            face.is_patrol = !face.is_patrol;
            show_choice();
        };
        show_choice();
    }
    if (face.btn_return_from_attack)
        buttons.add<ui::button>(name + "_return", "", [this] { return_airplane_from_attack(); })
            .icon("return")
            .grow();
}

// Tints the tile as well as answering, so each caller also refreshes the look. During a cool-down
// the answer is false however much money there is.
bool card_ctrl::havemoney() {
    const bool affordable = myplctrl.money.chk_have_money_safe(face.price());
    show_usable(!face.choosed, affordable);
    return affordable && !face.choosed;
}

void card_ctrl::show_hint() const {
    const card_definition& card = face.card;
    if (face.choosed)
        return;
    // The first match wins, so a card that is for production and must also select an enemy gets
    // the production text.
    if (card.is_find_production)
        hud.show_msg(card.must_select_enemy ? "فقط برای انتخاب منبع درآمد دشمن"
                                            : "فقط برای انتخاب منبع درآمد");
    else if (card.must_select_enemy)
        hud.show_msg(card.must_select_navy ? "یک هدف از ناوگان دریایی دشمن را انتخاب کنید"
                                           : "دشمن را انتخاب کنید");
    else if (card.is_selector_building)
        hud.show_msg(" ساختمانی را انتخاب کنید");
}

void card_ctrl::press() {
    // Tested ahead of havemoney, which is also false in a cool-down and would bring up the message
    // about too little money.
    if (face.choosed)
        return;
    if (!havemoney())
        return hud.show_msg("پول کافی نیست");
    if (face.on_tap)
        return face.on_tap();
    send_data({}, nullptr);
}

void card_ctrl::aim(const ray& sight) {
    if (!havemoney())
        return;
    // Until the marker exists, each step starts with a new card_aim, so no spot or picked object
    // is left over from an earlier drag. From then on the same one follows the finger and keeps
    // its last pick.
    if (!cursor)
        drag.emplace(myplctrl, face);
    drag->trace(sight);
    if (!drag->target_pos)
        return;
    // The marker waits for the first spot on land or water, as it has no place to stand before
    // that. Its radius is fixed here: 30 for a patrol, else the card's own size.
    if (!cursor) {
        cursor = world().create("card cursor");
        cursor->add<card_cursor>(face.is_patrol ? patrol_radius : face.size_action(),
                                 face.air_load ? color_air_patrol : hud::usable);
    }
    cursor->get<card_cursor>()->show(*drag);
}

void card_ctrl::release() {
    // The marker is made after drag, so testing it first also ensures that drag holds a value. The
    // verdict is that of the last traced step.
    if (!cursor || !drag->can_use)
        return remove_cursor();
    // A card that went or was offered for sale leaves its marker where it was used, for a moment.
    if (send_data(*drag->target_pos, drag->selected_obj.get()) && face.card.is_selector)
        std::exchange(cursor, nullptr)->get<card_cursor>()->linger();
    // After a lingering marker cursor is already empty, so this does not cut its last second
    // short.
    remove_cursor();
}

// Both flags stay so for the card's later commands.
void card_ctrl::return_airplane_from_attack() {
    face.is_patrol = false;
    face.returntoairport = true;
    send_data({}, nullptr);
}

bool card_ctrl::send_data(vec3 target_pos, const strct_obj_base* selected_obj) {
    // A sunk carrier leaves its fast cards behind. The new object's id and the random points are taken all
    // the same, as the command is made before the executing object is looked for.
    if (!face.mybase || !face.mybase->entry().alive()) {
        if (face.card.must_create_uniq_id)
            myplctrl.crt_uniq_id(myplctrl.match.mynetid);
        if (face.card.must_select_random_point)
            create_random_point(
                world().random, face.card.nm_random_point, target_pos,
                myplctrl.settings.GetFloat(face.card.key_circle_random_point, face.card.circle_random_point));
        if (face.mybase)
            myplctrl.panel.remove_cards_of(*face.mybase);
        parent()->destroy();
        return false;
    }
    strct_card command = face.command(target_pos, selected_obj);
    // Nothing is sent here: the panel receives the finished command. The answer is still true, so
    // a selector card leaves its marker.
    if (face.is_sell_card) {
        show_sell_panel(*hud.places.popups, *face.mybase, command);
        return true;
    }

    if (face.is_fast_action)
        myplctrl.panel.fast_action_activated = true;
    // The group must be written into the command before the next line moves it away.
    form_group(command, selected_multi, myplctrl.all_objs);
    face.mybase->serverdata(std::move(command));
    return true;
}

routine card_ctrl::timer_enum() {
    // The remaining time is itself the counter and drops by whole seconds. From 2.5 the card shows
    // 2.5, 1.5 and 0.5, and is free after three waits. The g format prints 3 without decimals.
    for (; face.remain_time > 0; --face.remain_time) {
        set_timer_text(fmt::format("{:g}", face.remain_time));
        co_await wait(1s);
    }
    set_timer_text("");
    face.choosed = false;
    // The next change of money tests whether it is affordable.
    show_usable(true, true);
}

// The place and size of the text depend on choosed and remain_time as they are at the call, so a
// change in either shows only with the next one. An empty text hides the chip around the label
// too.
void card_ctrl::set_timer_text(std::string_view text) {
    // Over a greyed card it stands in the middle, in large figures while it counts down.
    const bool greyed = face.choosed;
    txt_timer->text(text).font_size(greyed && face.remain_time > 0 ? theme::heading : 14);
    txt_timer->parent()->anchored(greyed ? ui::anchor::center : ui::anchor::top).visible(!text.empty());
}

} // namespace vx
