#include "menu/battle/mic_switch.h"

#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

mic_switch::mic_switch(ui_menu& menu) : button("mic", {}, [this] { on_off_mic(); }), menu(menu) {}

void mic_switch::attached() {
    each_frame([this] {
        const bool mic_is_on = !menu.sv().voicechatmngr.stop();
        // The muted sign shows while the microphone is off.
        icon(mic_is_on ? "mic" : "mic_off");
    });
}

void mic_switch::on_off_mic() {
    myvoicechat& voice = menu.sv().voicechatmngr;
    // A live microphone is always switched off, lock or not: otherwise a lock that came while it was on
    // would leave the player sending with no way to stop it.
    if (!voice.stop())
        voice.push_out();
    else if (myfunc_helper::chk_voice_lock(menu.store()))
        menu.show_alert_msg(menu.store().GetInt("voice_ban", 0) == 1
                                ? "چت صوتی توسط مدیر برای شما مسدود شده است"
                                : "چت صوتی فعلا در دسترس نیست");
    else if (menu.online().host.is_guest())
        menu.refuse_guest("در حالت مهمان چت صوتی امکان پذیر نیست");
    else if (!voice.chk_mic_preimission())
        open_panel_premission();
    else {
        voice.push_out();
        voice.push_it();
    }
}

void mic_switch::open_panel_premission() {
    auto& holder = menu.places.popups->add<ui::stack>();
    auto& window = holder.add<ui::dialog>("panel_premission", "میکروفن", [&holder] { holder.destroy(); });
    window.body().add<ui::label>("برای چت صوتی، بازی باید به میکروفن دستگاه دسترسی داشته باشد.").centered();
    // The device asks the player; the switch is tapped again once the microphone may be used.
    const auto access_mic = [&holder] { holder.destroy(); };
    window.add_button("access_mic", "روشن کردن میکروفن", access_mic).primary();
}

} // namespace vx
