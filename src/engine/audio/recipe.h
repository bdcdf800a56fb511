// How a sound or an instrument is made: layers of shaped tones and noise. data/sounds/README.md explains
// the fields. Times are in seconds and pitches in hertz.
#pragma once

#include <vector>

namespace vx {

class data_node;

enum class wave { sine, triangle, square, saw, noise, crackle };

// A value that moves, by equal ratios, from one end of a layer to the other.
struct glide {
    float from = 0, to = 0;
};

struct wobble {
    float rate = 0, depth = 0;
};

struct sound_layer {
    vx::wave wave = wave::sine;
    glide pitch, low_pass, high_pass;
    float resonance = 0.7f, drive = 0, volume = 1;
    wobble tremolo, vibrato;

    // With no length the layer lasts as long as the sound, or the note, and then its release.
    float start = 0, length = 0;
    float attack = 0.002f, decay = 0, release = 0.02f;

    // It is struck once for each of these, in semitones, `every` so often.
    std::vector<float> notes{0};
    float every = 0;
};

struct recipe {
    std::vector<sound_layer> layers;
    float length = 0;
    bool loops = false;
    float reverb = 0;
    float loudness = -20;

    // How it is played: the distance at which it has died away, how many may sound at once, and by what
    // share its pitch differs from one time to the next.
    float range = 110;
    int voices = 3;
    float variation = 0;

    static recipe read(const data_node& entry);
};

} // namespace vx
