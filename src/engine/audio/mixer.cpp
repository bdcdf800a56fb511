/*
 * Adds the playing voices and open streams into stereo blocks. `play`, `adjust` and `stop` change
 * the voices under `lock`, and `render` holds the same lock for its whole block while it mixes
 * voices, then streams, and lets `limit` finish. A voice lives until `mix` marks it ended, at the
 * clip's end or at a level of 0; a later `play` removes it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// For each frame: gains settle in about 10 ms, and the limiter lets go in about 300 ms.
constexpr float gain_easing = 0.003f, limiter_recovery = 0.0001f;
constexpr float ceiling = 0.95f;

// Gives the change of level per frame. The lower bound of one frame avoids a division by zero: a
// fade of 0 gives 1, the whole way in a single frame.
float step_of(float fade) {
    return 1 / std::max(fade * sample_rate, 1.f);
}

} // namespace

void mixer::set_volume(bus of, float volume) {
    bus_volumes[int(of)] = volume > 0 ? std::min(volume, 1.f) : 0;
}

mixer::voice_id mixer::play(clip_ptr sound, bus on, voice_setting setting, float fade, float offset) {
    // Gains start at their goal, so a new voice does not glide in from silence.
    const auto [left, right] = gains(on, setting);
    const double position = double(sound->frames()) * offset;
    const std::lock_guard held(lock);
    // Here rather than in `render`, so that the audio thread never frees a clip.
    std::erase_if(voices, [](const voice& each) { return each.ended; });
    // Ids start at 1, which leaves 0 free to mean no voice.
    voices.push_back({++last_id, std::move(sound), on, setting, position, 0, step_of(fade), left, right});
    return last_id;
}

void mixer::adjust(voice_id id, voice_setting setting) {
    const std::lock_guard held(lock);
    if (const auto found = std::ranges::find(voices, id, &voice::id); found != voices.end())
        found->setting = setting;
}

void mixer::stop(voice_id id, float fade) {
    const std::lock_guard held(lock);
    // `mix` ends the voice once its level reaches 0. The step is measured from full level, so a
    // voice at 0.5 is gone in half of `fade`.
    if (const auto found = std::ranges::find(voices, id, &voice::id); found != voices.end())
        found->level_step = -step_of(fade);
}

bool mixer::playing(voice_id id) const {
    const std::lock_guard held(lock);
    const auto found = std::ranges::find(voices, id, &voice::id);
    return found != voices.end() && !found->ended;
}

std::size_t mixer::voice_count() const {
    const std::lock_guard held(lock);
    return std::ranges::count(voices, false, &voice::ended);
}

std::shared_ptr<audio_stream> mixer::open_stream(int rate, int channels) {
    auto stream = std::make_shared<audio_stream>(rate, channels);
    const std::lock_guard held(lock);
    std::erase_if(streams, [](const auto& each) { return each.expired(); });
    streams.push_back(stream);
    return stream;
}

void mixer::render(std::span<float> out) {
    std::ranges::fill(out, 0.f);
    const std::lock_guard held(lock);
    for (auto& each : voices)
        if (!each.ended)
            mix(each, out);
    for (const auto& each : streams)
        if (const auto stream = each.lock())
            stream->mix_into(out, volume(bus::voice));
    limit(out);
}

std::array<float, 2> mixer::gains(bus on, voice_setting setting) const {
    const float gain = setting.volume * volume(on), pan = std::clamp(setting.pan, -1.f, 1.f);
    // The squares of both gains add up to the same power at any pan: the centre gives 1 and 1,
    // hard right 0 and 1.41.
    return {gain * std::sqrt(1 - pan), gain * std::sqrt(1 + pan)};
}

void mixer::mix(voice& each, std::span<float> out) const {
    const clip& sound = *each.sound;
    const std::size_t frames = sound.frames();
    const auto [left, right] = gains(each.on, each.setting);
    const float pitch = each.setting.pitch > 0.1f ? std::min(each.setting.pitch, 4.f) : 0.1f;

    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        // Subtracting the length, rather than starting from 0, keeps the fraction and so the
        // timing.
        if (sound.loops && each.position >= double(frames))
            each.position -= double(frames);
        // This comes before the test below, because a new voice starts at level 0 and would end at
        // once.
        each.level = std::min(each.level + each.level_step, 1.f);
        const auto frame = std::size_t(each.position);
        if (frame >= frames || each.level <= 0) {
            each.ended = true;
            return;
        }
        const float* now = &sound.samples[frame * sound.channels];
        // The last frame blends toward the first, which closes a loop.
        const float* next = frame + 1 < frames ? now + sound.channels : sound.samples.data();
        const auto between = float(each.position - double(frame));
        const auto sample = [&](int side) {
            return (now[side] + (next[side] - now[side]) * between) * each.level;
        };

        each.left += (left - each.left) * gain_easing;
        each.right += (right - each.right) * gain_easing;
        out[i] += sample(0) * each.left;
        // A mono clip feeds its one channel to both sides.
        out[i + 1] += sample(sound.channels - 1) * each.right;
        each.position += pitch;
    }
    // A muted voice would otherwise sink into the slow denormal numbers.
    if (each.left + each.right < 1e-6f)
        each.left = each.right = 0;
}

// Turns everything down at once when it would clip, and slowly up again.
void mixer::limit(std::span<float> out) {
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        const float peak = std::max({std::abs(out[i]), std::abs(out[i + 1]), ceiling});
        // `peak` is at least `ceiling`, so the quotient is at most 1. A peak of 1.9 halves the
        // gain in that same frame, and `headroom` carries the recovery on into later blocks.
        headroom = std::min(headroom + (1 - headroom) * limiter_recovery, ceiling / peak);
        out[i] *= headroom;
        out[i + 1] *= headroom;
    }
}

} // namespace vx
