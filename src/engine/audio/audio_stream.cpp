/*
 * Queues incoming sound as mono frames and resamples them into the mixer's stereo output. One lock
 * guards the queue, because supplier and audio thread both use it.
 */
#include "engine/audio/audio_stream.h"

#include <stdexcept>

#include "engine/audio/clip.h"

namespace vx {

audio_stream::audio_stream(int rate, int channels) : rate(rate), channels(channels) {
    if (rate < 1000 || rate > 192000 || channels < 1 || channels > 2)
        throw std::invalid_argument("No sound can be played in this format");
}

void audio_stream::push(std::span<const float> samples) {
    const std::lock_guard held(lock);
    // After running dry it starts a twentieth of a second late, so that an uneven supply leaves no gaps.
    if (waiting.empty() && !samples.empty())
        waiting.resize(rate / 20);
    // Stereo is averaged to mono; with one channel both terms are the same sample, which stays
    // unchanged. An incomplete last frame is dropped.
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels)
        waiting.push_back((samples[i] + samples[i + channels - 1]) / 2);
    if (waiting.size() > std::size_t(rate))
        waiting.erase(waiting.begin(), waiting.end() - rate);
}

std::size_t audio_stream::frames_waiting() const {
    const std::lock_guard held(lock);
    return waiting.size();
}

void audio_stream::mix_into(std::span<float> out, float gain) {
    const std::lock_guard held(lock);
    gain *= volume;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        // At a rate of 16000 against an output of 32000 the position moves by 0.5, so a new frame
        // is taken every second output frame and the one between is interpolated. Position and
        // neighbours are kept between calls, so consecutive blocks join smoothly. An empty queue
        // supplies zeros.
        for (between += float(rate) / sample_rate; between >= 1; between -= 1) {
            previous = next;
            next = waiting.empty() ? 0 : waiting.front();
            if (!waiting.empty())
                waiting.pop_front();
        }
        const float sample = (previous + (next - previous) * between) * gain;
        out[i] += sample;
        out[i + 1] += sample;
    }
}

} // namespace vx
