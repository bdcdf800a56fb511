/*
 * Reads a piece from data and performs it into one looping stereo clip. `read_pattern` turns text
 * into notes counted in steps, and `play_track` repeats them over the whole piece, shifts them by
 * the chords and lets the synthesizer make the sounds. Reading checks the sizes that performing
 * later divides by and indexes with. `perform` changes nothing in the score.
 */
#include "engine/audio/score.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/synthesizer.h"
#include "engine/data/data_node.h"

namespace vx {
namespace {

constexpr int beats_per_bar = 4;

std::vector<int> read_integers(const data_node& list) {
    std::vector<int> numbers;
    for (const auto& item : list.items())
        numbers.push_back(item.integer());
    return numbers;
}

// Each word but the bar line takes one step. With four steps to a bar, "0 - . x" gives a note of
// degree 0 lasting two steps, a rest, and a full stroke at step 3.
void read_pattern(const data_node& field, score::track& into) {
    std::istringstream words(field.text());
    for (std::string word; words >> word;) {
        int degree = 0;
        if (word == "|") {
            if (into.steps % into.steps_per_bar != 0)
                field.fail("has a bar line inside a bar, after step " + std::to_string(into.steps));
            continue;
        }
        // A `-` before the first note has nothing to lengthen and ends up as an unknown sign.
        if (word == "-" && !into.notes.empty())
            ++into.notes.back().steps;
        else if (word == "x" || word == "o")
            into.notes.push_back({into.steps, 1, 0, word == "x" ? 1 : 0.45f});
        else if (const auto* end = word.data() + word.size();
                 std::from_chars(word.data(), end, degree).ptr == end)
            into.notes.push_back({into.steps, 1, degree, 1});
        else if (word != ".")
            field.fail("has the unknown sign " + word);
        ++into.steps;
    }
    // An empty pattern must not pass: `play_track` advances by `steps` and would never finish.
    if (into.steps == 0 || into.steps % into.steps_per_bar != 0)
        field.fail("must fill whole bars");
}

score::track read_track(const data_node& entry, const data_node& instruments, int sections) {
    score::track track;
    const auto instrument = instruments[entry["instrument"].text()];
    if (!instrument)
        entry["instrument"].fail("names no instrument");
    track.instrument = recipe::read(instrument);
    track.steps_per_bar = entry["steps"].integer(track.steps_per_bar);
    // Checked before the pattern is read, which divides by it.
    if (track.steps_per_bar < 1)
        entry["steps"].fail("must be above 0");
    read_pattern(entry["pattern"], track);
    track.follows_chords = entry["follows_chords"].flag();
    if (const auto stack = entry["stack"])
        track.stack = read_integers(stack);
    track.sections = entry["plays"].text(std::string(sections, 'x'));
    // `play_track` looks up a letter by section number, so the lengths must agree.
    if (int(track.sections.size()) != sections)
        entry["plays"].fail("needs one letter for each section");
    track.octave = entry["octave"].integer(0);
    track.volume = entry["volume"].number(1);
    track.pan = entry["pan"].number(0);
    return track;
}

// Finds a degree's pitch, in other octaves too, by rounding the octave downward. In the scale 0 2
// 4 5 7 9 11, degree 9 is 4 + 12 = 16, and degree -1 is 11 - 12 = -1.
float semitones(const std::vector<float>& scale, int degree) {
    const int size = int(scale.size()), within = (degree % size + size) % size;
    return scale[within] + float((degree - within) / size * 12);
}

// What rings on past the end is heard at the beginning, so that the loop has no seam.
void mix_wrapped(clip& out, std::size_t frame, const std::vector<float>& note, float volume, float pan) {
    const float left = volume * std::sqrt(1 - pan), right = volume * std::sqrt(1 + pan);
    const auto frames = out.frames();
    for (const float sample : note) {
        // A note longer than the piece simply goes round again.
        frame = frame >= frames ? 0 : frame;
        out.samples[frame * 2] += sample * left;
        out.samples[frame++ * 2 + 1] += sample * right;
    }
}

void play_track(const score& piece, const score::track& track, clip& out) {
    const int bars_per_section = int(piece.chords.size());
    const int total_steps = piece.sections * bars_per_section * track.steps_per_bar;
    // Kept as a fraction, and multiplied by the step number for each start, so that rounding does
    // not add up.
    const double frames_per_step = double(out.frames()) / total_steps;
    // A track has few different notes, so each is synthesised once.
    std::map<std::pair<int, int>, std::vector<float>> played;

    for (int round = 0; round < total_steps; round += track.steps)
        for (const auto& note : track.notes) {
            // With 8 steps to a bar and 4 chords, step 70 lies in bar 8, which is section 2 and
            // chord 0.
            const int step = round + note.step, bar = step / track.steps_per_bar;
            // The pattern's last round may run over the end. That test comes first, as it keeps
            // the section index in range.
            if (step >= total_steps || track.sections[bar / bars_per_section] == '.')
                continue;
            for (const int above : track.stack) {
                // A stack of 0, 2 and 4 on note 0 over chord 3 sounds degrees 3, 5 and 7.
                const int degree =
                    note.degree + above + (track.follows_chords ? piece.chords[bar % bars_per_section] : 0);
                auto& sound = played[{degree, note.steps}];
                if (sound.empty()) {
                    // A frequency ratio: 12 semitones, or one octave, double it.
                    const float transpose =
                        std::exp2((piece.key + semitones(piece.scale, degree)) / 12 + float(track.octave));
                    sound = synthesize_note(track.instrument, transpose,
                                            float(note.steps * frames_per_step / sample_rate));
                }
                mix_wrapped(out, std::size_t(step * frames_per_step), sound, track.volume * note.strength,
                            track.pan);
            }
        }
}

} // namespace

score score::read(const data_node& entry, const data_node& instruments) {
    score piece;
    piece.tempo = entry["tempo"].number();
    piece.key = entry["key"].number(0);
    for (const auto& step : entry["scale"].items())
        piece.scale.push_back(step.number());
    piece.chords = read_integers(entry["chords"]);
    piece.sections = entry["sections"].integer(piece.sections);
    // Rejected before the tracks are read, since they need the number of sections.
    if (piece.tempo < 30 || piece.scale.empty() || piece.chords.empty() || piece.sections < 1)
        entry.fail("needs a tempo of 30 or more, a scale, chords and a section");
    piece.reverb = entry["reverb"].number(piece.reverb);
    piece.loudness = entry["loudness"].number(piece.loudness);
    for (const auto& track : entry["tracks"].items())
        piece.tracks.push_back(read_track(track, instruments, piece.sections));
    return piece;
}

clip score::perform() const {
    // Four sections of four chords are 64 beats, or 32 seconds at a tempo of 120.
    const double length = double(sections * chords.size() * beats_per_bar) * 60 / tempo;
    // Doubled after the rounding, so that left and right stay paired.
    clip out{std::vector<float>(std::size_t(length * sample_rate) * 2), 2, true};
    for (const auto& each : tracks)
        play_track(*this, each, out);
    add_reverb(out, reverb);
    // Last, because the reverb changes the loudness.
    out.set_loudness(loudness);
    return out;
}

} // namespace vx
