#include "match/voice/voice_receivers.h"

#include "engine/audio/mixer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {

voice_receivers::voice_receivers(server_base& owner) : match_part(owner) {
    sv.connection.on<to_client::voice>([this](const to_client::voice& m) {
        addmsg("voice recive");
        if (match.game_end || m.room_id != sv.room.roomid || m.slot < 0 || m.slot >= slots ||
            !voice_listen[m.slot])
            return;
        if (m.chunk.size() <= 7)
            return log_warning(in, "Voice data too short or null.");
        addmsg("voice recive1");
        AudioDecoder& decoder = mydecoder[m.slot];
        const auto packet = decoder.packets.take(m.chunk);
        if (!packet)
            return;
        on_speaking(m.slot);
        if (m.slot != match.myindex && (m.to_all || m.team_tag == match.team_tag))
            play(decoder, *packet);
    });
}

void voice_receivers::reset() {
    voice_listen.fill(true);
    mydecoder = {};
}

void voice_receivers::play(AudioDecoder& decoder, const voice_packet& packet) {
    auto* sound = in.find_service<mixer>();
    if (!sound)
        return;
    auto& stream = decoder.stream;
    if (!stream || stream->rate != packet.rate || stream->channels != packet.channels)
        stream = sound->open_stream(packet.rate, packet.channels);
    stream->push(packet.samples);
}

} // namespace vx
