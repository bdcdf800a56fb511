/*
 * Captures the microphone, cleans the samples, packs them and hands the chunks to the server or to
 * the local test receiver. `push_it` starts the `SenderCOR` routine and `push_out` ends it;
 * whether that routine runs is the state that `stop()` reads. Leaving a match ends the sender and
 * puts the audience back to `world`.
 */
#include "match/voice/myvoicechat.h"

#include <algorithm>

#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"
#include "engine/audio/microphone.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "match/voice/voice_packet.h"
#include "online/online_services.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr int OutputSampleRate = 11000;
constexpr float StreamFPS = 20;

} // namespace

myvoicechat::myvoicechat(server_base& owner) : match_part(owner) {
    sv.on_match_left.subscribe(*this, [this] {
        push_out();
        voice_mode = voice_mode_enum::world;
    });
}

bool myvoicechat::chk_mic_preimission() const {
    return in.find_service<microphone>();
}

void myvoicechat::push_it() {
    if (myfunc_helper::chk_voice_lock(store)) {
        if (store.GetInt("voice_ban", 0) == 1)
            sv.show_msg("چت صوتی توسط مدیر برای شما مسدود شده است");
        return;
    }
    if (online.host.is_guest())
        return sv.show_msg("در حالت مهمان چت صوتی امکان پذیر نیست");
    // A second press while the sender runs changes nothing, so a new device choice takes effect
    // only after `push_out`.
    if (!stop())
        return;

    // A target name that is not among the devices is erased for good, not just for this start, so
    // later starts use the default too.
    auto* mic = in.find_service<microphone>();
    if (mic && DeviceMode == MicDeviceMode::TargetDevice &&
        std::ranges::count(mic->devices(), TargetDeviceName) == 0)
        TargetDeviceName.clear();
    CurrentDeviceName = DeviceMode == MicDeviceMode::TargetDevice ? TargetDeviceName : "";
    if (mic && mic->start(CurrentDeviceName, OutputSampleRate))
        sending.restart(SenderCOR(*mic));
}

void myvoicechat::push_out() {
    // Lets this be called at any time, as on leaving a match without having talked. Past this
    // point a sender runs, which `push_it` starts only with a microphone present.
    if (stop())
        return;
    // The routine ends first, so it cannot read from a microphone that has been stopped.
    sending.stop();
    in.service<microphone>().stop();
}

routine myvoicechat::SenderCOR(microphone& mic) {
    for (;;) {
        // One wait is 50 ms, so a normal read brings about 11000 / 20 = 550 samples.
        co_await wait_real(seconds(1 / StreamFPS));
        // Nobody as the audience sends to everyone: only the choices stop the sender.
        voice_packet packet{.rate = OutputSampleRate, .samples = mic.read()};
        // After a stall, only the last second is still worth hearing.
        if (packet.samples.size() > OutputSampleRate)
            packet.samples.erase(packet.samples.begin(), packet.samples.end() - OutputSampleRate);
        // Works in place and after the trimming, so the discarded samples do not affect the
        // measured level.
        filter.ProcessNoiseCancellation(packet.samples);

        for (const bytes& chunk : cut_into_chunks(packet, dataID, GZipMode)) {
            if (test_mode)
                sv.voices.test_receiver(chunk);
            else if (sv.connection.connected_to_sv() && sv.room.connected_to_room)
                send_voice(chunk);
            else
                sv.voices.on_speaking(match.myindex);
        }
        // Moves on once per packet, not per chunk: the receiver groups chunks by this number.
        // After 1024 comes 0.
        dataID = dataID == last_voice_packet_number ? 0 : dataID + 1;
    }
}

void myvoicechat::send_voice(const bytes& chunk) {
    // Ally mode narrows the audience only once `room_ready` is set; before that its talk is marked
    // for all.
    const bool to_all = !(match.room.room_ready && voice_mode == voice_mode_enum::ally);
    sv.connection.send(
        to_server::voice{sv.room.roomid, account(), match.team_tag, to_all, chunk, match.myindex});
    addmsg("send data voice to server");
    sv.voices.on_speaking(match.myindex);
}

} // namespace vx
