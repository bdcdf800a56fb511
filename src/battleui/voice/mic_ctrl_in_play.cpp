/*
 * Drives the player's microphone from two buttons: one opens a tray for choosing the audience and
 * the talking style, the other talks while held. A choice changes the shared voice sender and
 * stops or restarts it, and refresh() reads that state back for the button's text. The audience
 * lives in the sender, while the talking style is kept here and saved in the settings store.
 */
#include "battleui/voice/mic_ctrl_in_play.h"

#include "battleui/hud/hud_style.h"
#include "battleui/hud/tray.h"
#include "battleui/ui_mngr.h"
#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"

namespace vx {
namespace {

namespace theme = ui::theme;

struct btn_mode_mic_strct {
    const char *name_mode, *symbol, *text;
};

// By audience.
constexpr btn_mode_mic_strct btn_modes[] = {
    {"mic_all", "globe", "همه"}, {"mic_ally", "allies", "متحدان"}, {"mic_nobody", "mic_off", "خاموش"}};
// Indexed by push_mode: false picks the open microphone and true picks push to talk, so the order
// is fixed.
constexpr btn_mode_mic_strct btn_push[] = {{"mic_open", "mic", "میکروفن باز"},
                                           {"mic_push", "select", "با نگه داشتن"}};

void add_choice(ui::widget& to, const btn_mode_mic_strct& choice, bool chosen, ui::action on_tap) {
    to.add<ui::button>(choice.name_mode, choice.text, std::move(on_tap))
        .icon(choice.symbol, 30)
        .font_size(14)
        .selected(chosen)
        .arrange_as(ui::flow::column)
        .size(96, 80);
}

} // namespace

mic_ctrl_in_play::mic_ctrl_in_play(ui_mngr& hud) : hud(hud), sender(hud.sv.voicechatmngr) {
    gap(hud::gap);
    btn_choose_mode = &add<ui::button>("mic", "", [this] { open_close_mode(); }).font_size(theme::caption);
    btn_choose_mode->icon("mic").width(116);

    btn_push_to_talk = &add<ui::button>("push_to_talk", "نگه دارید و صحبت کنید").font_size(theme::caption);
    btn_push_to_talk->icon("mic").primary().padding(12, 4);
    btn_push_to_talk->on_down = [this](const pointer&) {
        log_info(world(), "start push");
        sender.push_it();
    };
    btn_push_to_talk->on_up = [this](const pointer&) {
        log_info(world(), "end push");
        sender.push_out();
    };
}

// A player who was talking in the lobby goes on doing so, in the style that they chose last.
void mic_ctrl_in_play::attached() {
    if (sender.stop())
        sender.voice_mode = audience::off;
    else if ((push_mode = world().service<safeCalculator>().GetInt("push_mode", 0) == 1))
        sender.push_out();
    each_frame([this] { refresh(); });
}

void mic_ctrl_in_play::refresh() {
    // The audience's numeric value indexes btn_modes, so that table must stay in the enum's order.
    btn_choose_mode->text(btn_modes[int(sender.voice_mode)].text);
    // Held while nobody is chosen, it still talks, and to everyone.
    btn_push_to_talk->visible(push_mode && !panel);
}

// The first check that fails supplies the message, so a missing microphone permission hides a lock
// or guest mode behind it.
std::string mic_ctrl_in_play::refusal() const {
    const auto& store = world().service<safeCalculator>();
    if (!sender.chk_mic_preimission())
        return "مجوز میکروفن را در منوی اصلی بازی با زدن روی دکمه ی میکروفن فعال کنید";
    if (myfunc_helper::chk_voice_lock(store))
        return store.GetInt("voice_ban", 0) == 1 ? "چت صوتی توسط مدیر برای شما مسدود شده است"
                                                 : "چت صوتی فعلا در دسترس نیست";
    return store.GetInt("quest", 0) == 1 ? "در حالت مهمان چت صوتی امکان پذیر نیست" : "";
}

// The checks come first, for closing too.
void mic_ctrl_in_play::open_close_mode() {
    if (const std::string reason = refusal(); !reason.empty())
        hud.show_msg(reason);
    else if (panel)
        panel->destroy();
    else
        open_panel();
}

void mic_ctrl_in_play::open_panel() {
    panel = tray::open(hud, "panel_mic");
    for (const audience each : {audience::world, audience::ally, audience::off})
        add_choice(*panel, btn_modes[int(each)], sender.voice_mode == each,
                   [this, each] { choose_mode(each); });
    panel->add<ui::image>(theme::outline).size(2, 56).margin({0, 4, 0, 4});
    for (const bool push : {false, true})
        add_choice(*panel, btn_push[push], push_mode == push, [this, push] { choose_push_to_talk(push); });
}

// Sending is stopped first, then restarted only for a real audience with an open microphone; with
// push to talk, the held button starts it. The tray is open when a choice is tapped, so the last
// call closes it, unless refusal() now finds a reason.
void mic_ctrl_in_play::choose_mode(audience to) {
    sender.voice_mode = to;
    sender.push_out();
    if (to != audience::off && !push_mode)
        sender.push_it();
    open_close_mode();
}

// Turning push to talk on selects everyone, ready for the button. Turning it off selects nobody,
// so the open microphone stays silent until an audience is picked. push_mode must be set first,
// because choose_mode() reads it.
void mic_ctrl_in_play::choose_push_to_talk(bool on) {
    push_mode = on;
    world().service<safeCalculator>().set_chksum("push_mode", int(on));
    choose_mode(on ? audience::world : audience::off);
}

} // namespace vx
