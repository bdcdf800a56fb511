// The voice sender: while it is on, the microphone goes to the room twenty times a second.
#pragma once

#include "match/match_part.h"
#include "match/voice/noise_filter.h"
#include "protocol/bytes.h"

namespace vx {

class microphone;

class myvoicechat : public match_part {
public:
    enum class voice_mode_enum {
        world, // everyone in the room
        ally,  // only the own team, once the room is full
        off,   // nobody, even while the sender is on
    };

    explicit myvoicechat(server_base& sv);

    voice_mode_enum voice_mode = voice_mode_enum::world;
    enum class MicDeviceMode {
        Default,      // the device's default microphone
        TargetDevice, // the one named TargetDeviceName, the default one when no device has that name
    };
    MicDeviceMode DeviceMode = MicDeviceMode::Default;
    std::string TargetDeviceName = "Microphone";
    // The device in use; empty for the default one.
    std::string CurrentDeviceName;
    bool GZipMode = false;
    // The chunks go to the player's own test receiver instead of the room, to hear oneself.
    bool test_mode = false;

    // Starts talking. A banned player, a guest and one without a microphone are told why not.
    void push_it();
    // The sender is also stopped when a match ends.
    void push_out();
    bool stop() const { return !sending.running(); }

    // Whether the app has the use of a microphone at all.
    bool chk_mic_preimission() const;

private:
    routine SenderCOR(microphone& mic);
    void send_voice(const bytes& chunk);

    noise_filter filter;
    routine_slot sending;
    int dataID = 0;
};

} // namespace vx
