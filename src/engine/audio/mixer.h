// Adds everything that sounds into one stereo signal. It is a service of a world that has a sound device,
// so ask with `find_service`. The device calls `render` from its own thread.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_stream.h"
#include "engine/audio/clip.h"

namespace vx {

enum class bus { music, effects, voice };

struct voice_setting {
    float volume = 1;
    float pan = 0; // from -1, left, to 1
    float pitch = 1;
};

class mixer {
public:
    using voice_id = std::uint64_t;

    // From 0, silent, to 1.
    void set_volume(bus of, float volume);
    float volume(bus of) const { return bus_volumes[int(of)]; }

    // With a fade it rises from silence over that many seconds. `offset` is the share of the clip to skip.
    voice_id play(clip_ptr sound, bus on, voice_setting setting, float fade = 0, float offset = 0);
    // These ignore a voice that has ended.
    void adjust(voice_id id, voice_setting setting);
    void stop(voice_id id, float fade);
    bool playing(voice_id id) const;
    std::size_t voice_count() const;

    // On the voice bus. Throws as audio_stream does.
    std::shared_ptr<audio_stream> open_stream(int rate, int channels = 1);

    // Fills `out` with left and right samples at `sample_rate`, never beyond -1 and 1.
    void render(std::span<float> out);

private:
    struct voice {
        voice_id id;
        clip_ptr sound;
        bus on;
        voice_setting setting;
        double position;
        // The fade's present level, and its change for each frame.
        float level, level_step;
        // These trail the setting, so that no change is heard as a click.
        float left, right;
        bool ended = false;
    };

    std::array<float, 2> gains(bus on, voice_setting setting) const;
    void mix(voice& each, std::span<float> out) const;
    void limit(std::span<float> out);

    std::array<std::atomic<float>, 3> bus_volumes{1.f, 1.f, 1.f};
    mutable std::mutex lock;
    std::vector<voice> voices;
    std::vector<std::weak_ptr<audio_stream>> streams;
    voice_id last_id = 0;
    float headroom = 1;
};

} // namespace vx
