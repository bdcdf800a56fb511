/*
 * Shows a room slot's voice state as one icon and toggles whether that slot is listened to.
 * Speaking events only push speaks_until forward; refresh() compares it with the clock on each
 * frame, so nothing has to switch the icon back.
 */
#include "battleui/voice/voice_btn_in_play.h"

#include "engine/ui/pictures.h"
#include "match/server_base.h"

namespace vx {

namespace theme = ui::theme;

voice_btn_in_play::voice_btn_in_play(server_base& sv, int nm)
    : button("voice", {}, [this] { on_off_voice(); }), sv(sv), nm(nm), is_mine(nm == sv.match.myindex) {
    quiet().padding(0).size(theme::touch_size).arrange_as(ui::flow::stack);
    add<ui::image>(theme::faded(theme::panel, 0.75f), 17).size(34).anchored(ui::anchor::center);
    sign = &add<ui::icon>("speaker", 20).anchored(ui::anchor::center);
}

void voice_btn_in_play::attached() {
    // A report lights the icon for 0.3 s: reports at 10.0 and 10.2 keep it lit until 10.5.
    sv.voices.on_speaking.subscribe(*this, [this](int slot) {
        if (slot == nm)
            speaks_until = real_time() + 0.3;
    });
    each_frame([this] { refresh(); });
}

void voice_btn_in_play::on_off_voice() {
    if (!is_mine)
        sv.voices.voice_listen[nm] = !sv.voices.voice_listen[nm];
}

// The mute is read each time, since the lobby may have set it.
void voice_btn_in_play::refresh() {
    const bool muted = !is_mine && !sv.voices.voice_listen[nm], speaking = real_time() < speaks_until;
    sign->named(muted ? "muted" : speaking ? "speaking" : "silent");
    sign->symbol(is_mine ? "mic" : muted ? "mute" : "speaker");
    sign->tint(muted ? theme::danger : speaking ? theme::good : theme::muted);
    // The pulse swings between 1.03 and 1.27, a little over twice a second.
    sign->scale = speaking ? 1.15f + 0.12f * float(std::sin(real_time() * 14)) : 1;
}

} // namespace vx
