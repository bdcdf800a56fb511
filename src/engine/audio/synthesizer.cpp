/*
 * Computes sounds from recipes, sample by sample. `raw_layer` runs an oscillator through filters,
 * drive and tremolo; then `synthesize_note` shapes the result with an envelope, or
 * `synthesize_loop` blends its end into its beginning, and `add_at` sums the layers. `synthesize`
 * finishes an effect with reverb and loudness, while a score calls `synthesize_note` for its notes
 * and adds reverb to the whole piece.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/random.h"

namespace vx {
namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;
constexpr float tick = 1.f / sample_rate;
// Pitch and filters move once in this many samples.
constexpr std::size_t control_period = 16;
constexpr float loop_overlap = 0.25f;

std::size_t samples_in(float time) {
    return std::size_t(std::lround(time * sample_rate));
}

// Moves by equal ratios: halfway from 100 to 400 is 200. Equal ends return early, which also keeps
// an unset glide from dividing 0 by 0.
float value_at(glide range, float share) {
    return range.from == range.to ? range.from : range.from * std::pow(range.to / range.from, share);
}

// A state-variable filter, which stays stable while its cut-off sweeps.
struct filter {
    float gain = 0, damping = 1, scale = 1, band_state = 0, low_state = 0, low = 0, high = 0;

    void tune(float cut_off, float resonance) {
        // The tangent grows without bound toward half the sample rate, so the cut-off stops at
        // 0.45 of it.
        gain = std::tan(turn / 2 * std::min(cut_off * tick, 0.45f));
        damping = 1 / resonance;
        scale = 1 / (1 + gain * (gain + damping));
    }

    // Returns itself, so that the caller can pick `low` or `high` from the same step. Both states
    // are renewed after the outputs that were computed from their old values.
    filter& feed(float sample) {
        high = (sample - (gain + damping) * band_state - low_state) * scale;
        const float band = gain * high + band_state;
        low = gain * band + low_state;
        band_state = band + gain * high;
        low_state = low + gain * band;
        return *this;
    }
};

struct oscillator {
    wave shape;
    random_source& dice;
    float phase = 0, step = 0, spark = 0;

    // Rounds off a jump in the wave, which would otherwise alias into whistles.
    float saw(float at) const {
        // Within one step of the jump both sides are bent to meet at 0: at phase 0 the wave is -1
        // + 1, and just below 1 it is nearly 1 - 1.
        const float edge = at < step ? at / step - 1 : at > 1 - step ? (at - 1) / step + 1 : 0;
        return 2 * at - 1 - edge * std::abs(edge);
    }

    float next() {
        phase += step;
        // Keeps the fraction, so the pitch stays exact from turn to turn.
        phase -= float(int(phase));
        switch (shape) {
        case wave::sine:
            return std::sin(turn * phase);
        case wave::triangle:
            return 4 * std::abs(phase - 0.5f) - 1;
        case wave::square:
            // Two saws half a turn apart leave a square with both jumps rounded: at phase 0.25 it
            // is -0.5 - 0.5 = -1, at 0.75 it is 1.
            return saw(phase) - saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f);
        case wave::saw:
            return saw(phase);
        case wave::noise:
            return dice.range(-1.f, 1.f);
        case wave::crackle:
            // Here `step` is the chance of a new spark in each sample. A spark loses half its
            // height in about 34 samples, and is cut to 0 before it gets denormal.
            spark = dice.chance(step) ? dice.range(0.5f, 3.f) : spark > 1e-6f ? spark * 0.98f : 0;
        }
        return spark * dice.range(-1.f, 1.f);
    }
};

// The layer's sound without its envelope. Glides take `span` seconds.
std::vector<float> raw_layer(const sound_layer& layer, float span, std::size_t count, float transpose,
                             random_source& dice) {
    std::vector<float> out(count);
    oscillator source{layer.wave, dice};
    filter low, high;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) * tick;
        // True for the first sample too, so pitch and filters are set before they are used.
        if (i % control_period == 0) {
            // Held at 1, because a loop is rendered beyond its span.
            const float share = std::min(time / span, 1.f);
            const float bend = 1 + layer.vibrato.depth * std::sin(turn * layer.vibrato.rate * time);
            source.step = std::min(value_at(layer.pitch, share) * transpose * bend * tick, 0.45f);
            // Noise has no pitch to bend, so its filter moves instead.
            low.tune(value_at(layer.low_pass, share) * (layer.wave == wave::noise ? bend : 1),
                     layer.resonance);
            high.tune(value_at(layer.high_pass, share), 0.7f);
        }
        float sample = source.next();
        if (layer.low_pass.from > 0)
            sample = low.feed(sample).low;
        if (layer.high_pass.from > 0)
            sample = high.feed(sample).high;
        if (layer.drive > 0)
            sample = std::tanh(sample * layer.drive);
        // After the drive, which would flatten the tremolo again.
        if (layer.tremolo.depth > 0)
            sample *= 1 - layer.tremolo.depth * (0.5f - 0.5f * std::cos(turn * layer.tremolo.rate * time));
        out[i] = sample * layer.volume;
    }
    return out;
}

void apply_envelope(const sound_layer& layer, std::span<float> samples) {
    // Once the attack is over, the level falls to about 37% in each `decay` seconds.
    const float fall = layer.decay > 0 ? std::exp(-tick / layer.decay) : 1;
    // At least one sample long, so that a time of 0 does not divide by zero.
    const float attack = std::max(layer.attack, tick), release = std::max(layer.release, tick);
    float level = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float rise = float(i) * tick / attack,
                    left = std::min(float(samples.size() - 1 - i) * tick / release, 1.f);
        if (rise >= 1 && level > 1e-6f)
            level *= fall;
        // `left` is 0 at the last sample, so the sound ends without a click.
        samples[i] *= std::min(rise, 1.f) * level * left * left;
    }
}

// Grows the mix where needed but never shortens it, so parts may come in any order.
void add_at(std::vector<float>& mix, std::size_t start, const std::vector<float>& part) {
    mix.resize(std::max(mix.size(), start + part.size()));
    for (std::size_t i = 0; i < part.size(); ++i)
        mix[start + i] += part[i];
}

// Each layer runs on past the end, and that surplus fades into its beginning.
std::vector<float> synthesize_loop(const recipe& sound) {
    random_source dice;
    const auto count = samples_in(sound.length), overlap = samples_in(loop_overlap);
    std::vector<float> mix;
    for (const auto& layer : sound.layers) {
        // A loop takes no envelope, start or notes from its layers.
        auto part = raw_layer(layer, sound.length, count + overlap, 1, dice);
        // Noises add by power, and tones by height.
        const float curve = layer.wave >= wave::noise ? 0.5f : 1;
        // The first sample becomes the one that follows the loop's last, which hides the seam. The
        // test for the curve relies on `noise` and `crackle` standing last in `wave`.
        for (std::size_t i = 0; i < overlap; ++i) {
            const float share = float(i) / float(overlap);
            part[i] = part[i] * std::pow(share, curve) + part[count + i] * std::pow(1 - share, curve);
        }
        part.resize(count);
        add_at(mix, 0, part);
    }
    return mix;
}

// Four damped echoes side by side, smeared by two all-pass filters.
class hall {
public:
    // Side 1 gets slightly longer lines, 1146 samples instead of 1109 for the first, so that left
    // and right echo differently.
    explicit hall(int side) {
        for (const int delay : {1109, 1321, 1523, 1747})
            echoes.push_back({std::vector<float>(delay + side * 37)});
        for (const int delay : {397, 163})
            smears.push_back({std::vector<float>(delay + side * 19)});
    }

    float feed(float sample) {
        float sum = 0;
        for (auto& echo : echoes) {
            float& slot = echo.advance();
            // The old echo is taken before its slot is overwritten.
            sum += slot;
            // Smoothing makes high tones die sooner, and the factor below 1 makes the whole echo
            // fade.
            echo.dull += (slot - echo.dull) * 0.45f;
            // The tiny offset keeps a dying tail out of the slow denormal numbers.
            slot = sample + echo.dull * 0.76f + 1e-12f;
        }
        for (auto& smear : smears) {
            float& slot = smear.advance();
            const float delayed = slot;
            slot = sum + delayed * 0.6f;
            sum = delayed - slot * 0.6f;
        }
        return sum * 0.4f;
    }

private:
    struct line {
        std::vector<float> held;
        std::size_t at = 0;
        float dull = 0;

        float& advance() { return held[at = at + 1 == held.size() ? 0 : at + 1]; }
    };
    std::vector<line> echoes, smears;
};

} // namespace

std::vector<float> synthesize_note(const recipe& instrument, float transpose, float held_for) {
    random_source dice;
    std::vector<float> mix;
    for (const auto& layer : instrument.layers) {
        // A layer without a length lasts to the note's end and then its release: held for 0.5
        // seconds with a start of 0.1 and a release of 0.02, it takes 0.42. One that starts after
        // the note's end still gets a sample.
        const float length =
            layer.length > 0 ? layer.length : std::max(held_for - layer.start, tick) + layer.release;
        for (std::size_t i = 0; i < layer.notes.size(); ++i) {
            auto part = raw_layer(layer, length, samples_in(length),
                                  transpose * std::exp2(layer.notes[i] / 12), dice);
            apply_envelope(layer, part);
            add_at(mix, samples_in(layer.start + float(i) * layer.every), part);
        }
    }
    return mix;
}

clip synthesize(const recipe& sound) {
    clip made{sound.loops ? synthesize_loop(sound) : synthesize_note(sound, 1, sound.length), 1, sound.loops};
    if (sound.reverb > 0)
        add_reverb(made, sound.reverb);
    made.set_loudness(sound.loudness);
    return made;
}

// Lets the echoes ring on for a second after the last frame, faded to 0. A single sound is
// lengthened to hold them; a loop keeps its length, and the remainder wraps them onto its
// beginning.
void add_reverb(clip& dry, float amount) {
    // Counted before the resize, so it marks where the dry sound ends.
    const std::size_t frames = dry.frames(), tail = samples_in(1);
    if (!dry.loops)
        dry.samples.resize((frames + tail) * dry.channels);
    for (int side = 0; side < dry.channels; ++side) {
        hall room(side);
        const auto at = [&](std::size_t frame) -> float& { return dry.samples[frame * dry.channels + side]; };
        for (std::size_t i = 0; i < frames; ++i)
            at(i) += room.feed(at(i)) * amount;
        for (std::size_t i = 0; i < tail; ++i)
            at((frames + i) % dry.frames()) += room.feed(0) * amount * (1 - float(i) / float(tail));
    }
}

} // namespace vx
