/*
 * Takes voice messages from the connection, filters them by room, slot, mute and team, and plays
 * what remains. Each slot has its own decoder, in which an assembler gathers chunks and a stream
 * plays finished packets, so speakers do not disturb each other's half-received data. The sender's
 * test mode uses a separate decoder and skips the filters.
 */
#include "match/voice/voice_receivers.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {

voice_receivers::voice_receivers(server_base& owner) : match_part(owner) {
    sv.connection.on<to_client::voice>([this](const to_client::voice& m) {
        addmsg("voice recive");
        // The slot's range is tested before it indexes `voice_listen`, as the number comes from
        // the network. A muted slot returns here and so does not light up either.
        if (match.game_end || m.room_id != sv.room.roomid || m.slot < 0 || m.slot >= slots ||
            !voice_listen[m.slot])
            return;
        if (m.chunk.size() <= 7)
            return log_warning(in, "Voice data too short or null.");
        addmsg("voice recive1");
        on_speaking(m.slot);
        // The player's own voice, and talk meant for the other team, only light the speaker up.
        if (m.slot == match.myindex || (!m.to_all && m.team_tag != match.team_tag))
            return;
        AudioDecoder& decoder = mydecoder[m.slot];
        if (const auto packet = decoder.packets.take(m.chunk))
            play(decoder, *packet);
    });
}

void voice_receivers::test_receiver(byte_view chunk) {
    if (const auto packet = test_decoder.packets.take(chunk))
        play(test_decoder, *packet);
}

// The mutes stay: they belong to the slot, not to the room.
void voice_receivers::reset() {
    // Assemblers and streams go, but each decoder's volume stays. The slots are listed one by one,
    // so a change to `slots` must be made here too.
    for (AudioDecoder* decoder :
         {&mydecoder[0], &mydecoder[1], &mydecoder[2], &mydecoder[3], &test_decoder}) {
        decoder->packets = {};
        decoder->stream.reset();
    }
}

float voice_receivers::Volume(int slot) const {
    return mydecoder.at(slot).volume;
}

void voice_receivers::Volume(int slot, float volume) {
    // `at` throws for a slot outside the array.
    AudioDecoder& decoder = mydecoder.at(slot);
    decoder.volume = std::clamp(volume, 0.f, 1.f);
    // A stream that is already open changes at once; without one, `play` applies the stored volume
    // later.
    if (decoder.stream)
        decoder.stream->volume = decoder.volume;
}

void voice_receivers::play(AudioDecoder& decoder, const voice_packet& packet) {
    auto* sound = in.find_service<mixer>();
    if (!sound)
        return;
    auto& stream = decoder.stream;
    // The stream is opened at the first packet and kept for the next ones. A new rate or channel
    // count needs a new stream, since the old one was opened for another format.
    if (!stream || stream->rate != packet.rate || stream->channels != packet.channels)
        stream = sound->open_stream(packet.rate, packet.channels);
    stream->volume = decoder.volume;
    stream->push(packet.samples);
}

} // namespace vx
