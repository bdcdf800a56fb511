// A looping piece of music: a scale, a round of chords, and tracks of patterns that instruments play.
// data/sounds/README.md explains the notation.
#pragma once

#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/recipe.h"

namespace vx {

struct score {
    struct note {
        int step, steps;
        // Of the scale, from 0; it may run on into other octaves.
        int degree;
        float strength;
    };

    struct track {
        recipe instrument;
        // The pattern, which repeats after `steps`.
        std::vector<note> notes;
        int steps = 0, steps_per_bar = 8;
        bool follows_chords = false;
        // Further degrees that sound with each note.
        std::vector<int> stack{0};
        // One letter for each section of the piece; it rests where that is a dot.
        std::string sections;
        int octave = 0;
        float volume = 1, pan = 0;
    };

    float tempo = 100;
    // In semitones from the instruments' own pitch.
    float key = 0;
    std::vector<float> scale;
    // One for each bar of a section, as degrees.
    std::vector<int> chords;
    int sections = 4;
    std::vector<track> tracks;
    float reverb = 0.3f, loudness = -21;

    static score read(const data_node& entry, const data_node& instruments);
    // In stereo. Any thread may call it.
    clip perform() const;
};

} // namespace vx
