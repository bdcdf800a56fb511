// Plays what the other players of the room say, each through a stream of its own.
#pragma once

#include <array>

#include "match/match_part.h"
#include "match/voice/voice_packet.h"

namespace vx {

class audio_stream;

class voice_receivers : public match_part {
public:
    static constexpr int slots = 4;

    explicit voice_receivers(server_base& sv);

    // By room slot; false for one that the player has muted. Mutes outlast the room.
    std::array<bool, slots> voice_listen{true, true, true, true};
    // About twenty times a second while that slot talks, the player's own too; never for a muted one.
    event<int /*slot*/> on_speaking;

    // Drops what is half received.
    void reset();
    // A slot's playback volume, from 0 to 1; it outlasts the room.
    float Volume(int slot) const;
    void Volume(int slot, float volume);
    // The sender's own receiver, for its test mode: it plays whatever chunk it is given.
    void test_receiver(byte_view chunk);

private:
    struct AudioDecoder {
        voice_assembler packets;
        std::shared_ptr<audio_stream> stream;
        float volume = 1;
    };

    void play(AudioDecoder& decoder, const voice_packet& packet);

    std::array<AudioDecoder, slots> mydecoder;
    AudioDecoder test_decoder;
};

} // namespace vx
