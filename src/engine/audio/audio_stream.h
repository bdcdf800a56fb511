// Sound that arrives while it plays, such as another player's voice. Made by `mixer::open_stream`, and
// heard for as long as it is kept. It is silent while it has nothing.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <span>

namespace vx {

class audio_stream {
public:
    // Throws std::invalid_argument unless the rate is from 1000 to 192000, with one or two channels.
    audio_stream(int rate, int channels);

    const int rate, channels;
    std::atomic<float> volume = 1;

    // When more than a second is waiting, the oldest is dropped: late talk is worse than lost talk.
    void push(std::span<const float> samples);
    std::size_t frames_waiting() const;

    // For the mixer, on the audio thread: adds to stereo frames.
    void mix_into(std::span<float> out, float gain);

private:
    mutable std::mutex lock;
    std::deque<float> waiting;
    float previous = 0, next = 0, between = 0;
};

} // namespace vx
