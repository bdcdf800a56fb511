/*
 * Runs the tutorial as a chain of steps read by read_lesson(). show_learn() puts a step's text and
 * arrow on the screen, then either shows the button or starts show_act(), which polls is_done()
 * until the deed is seen. Both ways end in iknow(), which moves to the next step or leaves the
 * match after the last one. The battle screen must already have its player, and for a replay-free
 * match its build bar, before this component is added.
 */
#include "battleui/tutorial/learn.h"

#include <algorithm>

#include "battleui/cards/command_bar.h"
#include "battleui/tutorial/learn_arrow.h"
#include "battleui/ui_mngr.h"
#include "buildings/oil/production.h"
#include "core/content/catalogue.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/ui/ui.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr int gift = 30000;
// The second building on the build bar of the first faction.
constexpr int opponents_item = 1;

bool has_drone(const strct_pos_airport& pad) {
    return pad.created_aircraft();
}

// Only a launch starts a pad's cool-down.
bool has_sent_drone(const strct_pos_airport& pad) {
    // A pad that has never launched has ready_at at 0, so an empty new pad does not pass for one
    // whose drone has left.
    return pad.ready_at > 0 && !pad.created_aircraft();
}

} // namespace

// The order of the members matters here: all_learn is read through player, so player must be
// declared before it. The reference to the player is bound once, which is why hud.myplctrl has to
// be set by then.
learn::learn(ui_mngr& hud) : hud(hud), player(*hud.myplctrl), all_learn(read_lesson(player.items)) {}

void learn::awake() {
    start_learn();
}

void learn::start_learn() {
    // A match that counts as ended cannot be won or lost, and nothing in it takes damage.
    player.match.game_end = true;
    if (hud.mic_ctrl)
        hud.mic_ctrl->hide();
    add_panel();
    arrow = &ui::mount(self(), "tutorial").add<learn_arrow>(hud);
    // Comes last, since it writes to the panel, the button and the arrow made above.
    show_learn(0);
}

void learn::add_panel() {
    img_bg_learn =
        &hud.places.notices->add<ui::panel>().highlight().named("lesson").width(660).padding(14, 10).gap(8);
    auto& line = img_bg_learn->add<ui::row>().gap(14);
    line.add<ui::icon>("book", 36, theme::accent);
    txt_learn = &line.add<ui::label>().named("instruction").grow();
    btn_iknow = &line.add<ui::button>("iknow", "متوجه شدم", [this] { iknow(); }).primary().width(132);
}

void learn::show_learn(std::size_t nm) {
    const mylearn& step = all_learn[nm];
    img_bg_learn->show();
    txt_learn->text(step.text);
    arrow->point_at(step.arrow);

    const bool shows_cancel = step.nm_act == learn_act::show_cancel;
    // Written at each step, so the next step takes back what a show_cancel step turned on.
    hud.base_ui_build->always_show_cancel = shows_cancel;
    // The outer call sets the button's visibility and the inner one reads it back. With the button
    // hidden nothing but the routine can move the tutorial on, so it is started exactly then.
    if (!btn_iknow->visible(step.nm_act == learn_act::none || shows_cancel).visible())
        run(show_act(step.nm_act));
}

void learn::iknow() {
    // With 3 steps, calls at index 0 and 1 show the next step, and the call at index 2 falls
    // through to the end.
    if (nm_learn + 1 < all_learn.size()) {
        ++nm_learn;
        return show_learn(nm_learn);
    }
    img_bg_learn->hide();
    // For an ended match back_to_main() returns to the menu, where a running one could be closed
    // as a defeat.
    player.match.game_end = true;
    hud.back_to_main();
}

routine learn::show_act(learn_act act) {
    if (act == learn_act::avaible_enemy) {
        // The opponents must stand before the list below is taken, or their buildings would not be
        // in it.
        co_await place_opponents();
        // Only what stands now is watched.
        watched.clear();
        for (auto* each : player.all_objs.all())
            watched.emplace_back(each);
    }
    // The wait follows the check even when that succeeded, so the step changes half a second after
    // the deed is noticed. A deed done earlier passes at the first check.
    for (bool seen = false; !seen;) {
        seen = is_done(act);
        co_await wait(0.5s);
    }
    // Paid before the next step appears, so its instruction already finds the money there.
    if (act == learn_act::have_base)
        player.money.add_safe_money(gift);
    iknow();
}

bool learn::is_done(learn_act act) const {
    const auto any = [this](auto holds) { return std::ranges::any_of(player.all_objs.all(), holds); };
    // Whoever owns it, finished or not.
    const auto exists = [&](std::string_view id) {
        return any([id](auto* each) { return each->is(unit_type::building) && each->item->id == id; });
    };
    // Looks through the pads of each airport, whoever owns it. Pads planned for something other
    // than a drone are passed over before the given test is asked.
    const auto any_drone_pad = [&](auto holds) {
        return any([&](strct_obj_base* each) {
            const auto* deck = each->is(unit_type::building) && each->item->id == "ir_airport_item"
                                   ? each->get<shelter_deck>()
                                   : nullptr;
            return deck && std::ranges::any_of(deck->places, [&](const strct_pos_airport& place) {
                       return place.plan.holds == deck_place::kind::drone && holds(place);
                   });
        });
    };

    switch (act) {
    case learn_act::have_base:
        return exists("ir_base_item");
    case learn_act::have_oil:
        return any([](strct_obj_base* each) { return each->get<production>() != nullptr; });
    case learn_act::have_antiair:
        return exists("ir_anti_air_item");
    case learn_act::have_airport:
        return exists("ir_airport_item");
    case learn_act::have_info:
        return exists("ir_information_item");
    case learn_act::have_oil_and_upgreaded:
        // The first income building found answers for all.
        for (strct_obj_base* each : player.all_objs.all())
            if (const auto* income = each->get<production>())
                return income->plus_recive > 0;
        // Without an income building there is nothing to upgrade, and the step goes on waiting.
        return false;
    case learn_act::have_airport_and_pahpod:
        return any_drone_pad(has_drone);
    case learn_act::pahpod_shot:
        return any_drone_pad(has_sent_drone);
    case learn_act::avaible_enemy:
        // A handle can be empty by now, so it is tested before its object is read. One visible
        // object of team1 is enough.
        return std::ranges::any_of(watched, [](const handle<strct_obj_base>& each) {
            return each && each->uid.teamtag == "team1" && each->myhide && each->myhide->visible();
        });
    case learn_act::none:
    case learn_act::show_cancel:
        break;
    }
    return true;
}

// The friend in the first seat after the player, the two enemies after it.
routine learn::place_opponents() {
    // The value 1 gives "ai1" on team0, while 2 and 3 give "ai2" and "ai3" on team1. Each building
    // is placed at the flag of its own player.
    for (int p = 1; p <= 3; ++p) {
        const std::string netid = "ai" + std::to_string(p);
        player.sv.sv_set_builder_item({.player_netid = netid,
                                       .uniq_id = "aibuilding" + std::to_string(p),
                                       .team_tag = p == 1 ? "team0" : "team1",
                                       .cost = 0,
                                       .pos = flat(player.flag_of(netid)),
                                       .rot = quat(0, 0, 0, 0),
                                       .nm_country = 0,
                                       .nm_item = opponents_item});
    }
    // show_act() takes its list after this wait, so objects that appear during it are included.
    co_await wait(1s);
}

} // namespace vx
