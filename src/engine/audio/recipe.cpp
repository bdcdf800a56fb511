/*
 * Reads a recipe from a data node, layer by layer, and reports values that the synthesizer could
 * not work with. Missing fields mostly keep the defaults of recipe.h, which are passed along as
 * fallbacks.
 */
#include "engine/audio/recipe.h"

#include "engine/data/data_node.h"

namespace vx {
namespace {

// A missing field gives 0 to 0, which later means no filter or no pitch. A single number serves as
// both ends. Zero is refused because the glide works by the ratio of its ends.
glide read_glide(const data_node& field) {
    if (!field)
        return {};
    const auto ends = field.is_list() ? field.vec2() : glm::vec2(field.number());
    if (ends.x <= 0 || ends.y <= 0)
        field.fail("must be above 0");
    return {ends.x, ends.y};
}

wobble read_wobble(const data_node& field) {
    const auto pair = field.vec2({0, 0});
    return {pair.x, pair.y};
}

float read_time(const data_node& field, float fallback) {
    const float time = field.number(fallback);
    if (time < 0 || time > 60)
        field.fail("must be from 0 to 60 seconds");
    return time;
}

sound_layer read_layer(const data_node& entry) {
    sound_layer layer;
    // The choice is cast straight to `wave`, so these words must keep the order of the enum.
    layer.wave = wave(entry["wave"].choice({"sine", "triangle", "square", "saw", "noise", "crackle"}));
    layer.pitch = read_glide(entry["pitch"]);
    // Crackle needs a pitch too: it sets how often sparks come.
    if (layer.wave != wave::noise && layer.pitch.from == 0)
        entry.fail("needs a pitch");
    layer.low_pass = read_glide(entry["low_pass"]);
    layer.high_pass = read_glide(entry["high_pass"]);
    layer.resonance = entry["resonance"].number(layer.resonance);
    layer.drive = entry["drive"].number(layer.drive);
    layer.volume = entry["volume"].number(layer.volume);
    layer.tremolo = read_wobble(entry["tremolo"]);
    layer.vibrato = read_wobble(entry["vibrato"]);
    layer.start = read_time(entry["start"], layer.start);
    layer.length = read_time(entry["length"], layer.length);
    layer.attack = read_time(entry["attack"], layer.attack);
    layer.decay = read_time(entry["decay"], layer.decay);
    layer.release = read_time(entry["release"], layer.release);
    if (const auto notes = entry["notes"]) {
        layer.every = read_time(entry["every"], 0);
        // Drops the default note 0, which would otherwise be struck as well.
        layer.notes.clear();
        for (const auto& note : notes.items())
            layer.notes.push_back(note.number());
    }
    return layer;
}

} // namespace

recipe recipe::read(const data_node& entry) {
    recipe made;
    for (const auto& layer : entry["layers"].items())
        made.layers.push_back(read_layer(layer));
    if (made.layers.empty())
        entry.fail("needs layers");
    made.length = read_time(entry["length"], made.length);
    made.loops = entry["loops"].flag();
    // The synthesizer blends the first 0.25 seconds of a loop with its surplus, so at least half
    // of the loop stays unblended.
    if (made.loops && made.length < 0.5f)
        entry.fail("a loop needs a length of at least 0.5 seconds");
    made.reverb = entry["reverb"].number(made.reverb);
    made.loudness = entry["loudness"].number(made.loudness);
    made.range = entry["range"].number(made.range);
    made.voices = entry["voices"].integer(made.voices);
    made.variation = entry["variation"].number(made.variation);
    return made;
}

} // namespace vx
