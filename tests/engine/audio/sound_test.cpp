/*
 * Synthesizes the sounds of the data folder, renders them through the mixer into memory and judges
 * the samples by loudness, peak, pitch and number of voices. The stage fixture joins a world with
 * a camera, a sound stage and a mixer; its run() advances the world, finishes pending synthesis
 * and then renders the same length of audio, so game time and sound time keep step. The voice test
 * leaves the world out and feeds a mixer stream directly.
 */
#include <complex>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/audio/sound_stage.h"
#include "engine/audio/synthesizer.h"
#include "engine/data/data_node.h"
#include "engine/graphics/camera.h"
#include "engine/world.h"
#include "support/memory_microphone.h"

namespace vx {
namespace {

sound_library library() {
    return sound_library::load(data_folder() / "sounds");
}

clip listen(mixer& output, float duration) {
    // Samples are interleaved stereo, two for each frame, and so power() below walks one side in
    // steps of two.
    clip heard{std::vector<float>(std::size_t(duration * sample_rate) * 2), 2};
    output.render(heard.samples);
    return heard;
}

// The sum is not divided by length, so it only compares the sides of one clip or clips of equal
// length.
float power(const clip& sound, int side) {
    float sum = 0;
    for (std::size_t i = side; i < sound.samples.size(); i += 2)
        sum += sound.samples[i] * sound.samples[i];
    return sum;
}

// The step from a clip's last frame to its first must be like those around it.
void expect_no_click(const clip& sound) {
    const auto at = [&](int frame) {
        // Negative frames wrap round to the clip's end: in a clip of 1000 frames, -1 reads frame
        // 999. Only the first channel is looked at.
        return sound.samples[(frame + sound.frames()) % sound.frames() * sound.channels];
    };
    float usual_step = 0;
    // Frame 0 is left out because its step is the one under test; with it included, the comparison
    // for loops could never fail.
    for (int frame = -200; frame < 200; ++frame)
        if (frame != 0)
            usual_step = std::max(usual_step, std::abs(at(frame) - at(frame - 1)));
    // A loop really plays across the seam, so the step there may be as large as its neighbours. A
    // clip that plays once must instead start and end at almost the same level.
    EXPECT_LE(std::abs(at(0) - at(-1)), sound.loops ? usual_step : 0.001f);
}

TEST(sounds, reach_their_loudness_without_clipping_or_clicks) {
    const auto all = library();
    const auto check = [](const std::string& name, const clip& sound, float loudness) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(sound.loudness(), loudness, 0.5);
        EXPECT_LT(sound.peak(), 0.9);
        expect_no_click(sound);
    };
    for (const auto& [name, rules] : all.effects)
        check(name, synthesize(rules), rules.loudness);
    for (const auto& [name, piece] : all.music)
        check(name, piece.perform(), piece.loudness);
    for (const std::string code : {"ir", "ch", "us", "tr", "ru", "nz", "eu", "is", "kr"})
        EXPECT_GT(all.music.at("battle_" + code + "_pro").tempo, all.music.at("battle_" + code).tempo);
}

TEST(sounds, refuse_a_pattern_that_does_not_fit_its_bars) {
    const auto band = data_node::parse(R"(drum.layers = [{ wave = "noise" }])", "band.toml");
    const auto read = [&](const std::string& pattern) {
        const auto text = "tempo = 90\nscale = [0]\nchords = [0]\ntracks.a = { instrument = 'drum', steps = "
                          "2, pattern = '" +
                          pattern + "' }";
        return score::read(data_node::parse(text, "piece.toml"), band);
    };
    // Two bars of two steps each give two notes. The bad patterns are, in turn, empty, three steps
    // in one bar, three steps in the second bar, an unknown letter, and a dash with no note before
    // it.
    EXPECT_EQ(read("x - | -3 .").tracks[0].notes.size(), 2u);
    for (const char* bad : {"", "x . x", "x | . x .", "x y", "- x"})
        EXPECT_THROW(read(bad), content_error) << bad;
}

struct stage : testing::Test {
    stage() {
        home.create("eye", {{0, 20, 0}}).add<camera>();
        sounds.finish_synthesis();
    }

    clip run(float duration) {
        home.run_for(seconds(duration));
        sounds.finish_synthesis();
        return listen(output, duration);
    }

    // The stage refers to both the world and the mixer, so it is declared last: it is built after
    // them and destroyed before them.
    world home;
    mixer output;
    sound_stage sounds{home, output, library()};
};

TEST_F(stage, places_effects_by_the_camera) {
    const auto shot_at = [&](vec3 at) {
        play_sound(home, "cannon", at);
        return run(3);
    };
    const auto near = shot_at({0, 0, 10}), right = shot_at({60, 0, 10});
    EXPECT_LT(right.loudness(), near.loudness() - 4);
    EXPECT_GT(power(right, 1), 3 * power(right, 0));
    // A peak of exactly zero also shows that the shot before it had died away within its three
    // seconds.
    EXPECT_EQ(shot_at({0, 0, 300}).peak(), 0);
}

TEST_F(stage, keeps_a_big_battle_within_its_voices_and_below_clipping) {
    for (int i = 0; i < 200; ++i)
        home.create("tank", {{float(i % 20), 0, float(i / 20)}})
            .add<sound_source>(i % 2 ? "engine" : "rotor");
    float peak = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // Each pass asks for 5 x 8 = 40 effects on top of the 200 standing sources, 6000 effects
        // in all over three seconds of play.
        for (int copy = 0; copy < 5; ++copy)
            for (const char* name : {"cannon", "explosion", "big_explosion", "machine_gun", "rocket", "laser",
                                     "missile_launch", "emp"})
                play_sound(home, name, {float(copy), 0, 5}, 3);
        peak = std::max(peak, run(0.02f).peak());
        ASSERT_LE(output.voice_count(), 45u); // with those that are fading out
    }
    // The lower bound proves that the load really drives the output up to its limit; otherwise the
    // upper bound would say little.
    EXPECT_GT(peak, 0.9);
    EXPECT_LE(peak, 0.951);

    home.destroy_scene();
    run(5);
    EXPECT_EQ(output.voice_count(), 0u);
}

TEST_F(stage, plays_the_last_music_asked_for_on_its_own_bus) {
    play_music(home, "menu");
    play_music(home, "battle_kr");
    EXPECT_GT(run(3).loudness(), -30);
    EXPECT_EQ(output.voice_count(), 1u);

    output.set_volume(bus::music, 0);
    // This half second is rendered and dropped, so the change of volume has time to take effect
    // before the silence is measured.
    run(0.5f);
    EXPECT_LT(run(1).peak(), 1e-4);
    // The click must still be heard while the music's volume is zero.
    play_sound(home, "click");
    EXPECT_GT(run(1).peak(), 0.05);

    play_music(home, "");
    run(2);
    EXPECT_EQ(output.voice_count(), 0u);
}

TEST(voice, goes_from_the_microphone_to_the_speakers_at_its_own_pitch) {
    memory_microphone input;
    mixer output;
    auto stream = output.open_stream(11000);
    input.start("", 11000);
    input.hear_tone(440, 0.5f);
    stream->push(input.read());

    const auto heard = listen(output, 0.6f);
    // Measures one frequency by a single Fourier sum over the left samples. The divisor counts the
    // frames of half a second, the length of the tone, so a tone of amplitude 0.5 yields 0.5; the
    // silent tenth after it adds nothing.
    const auto strength = [&](double hertz) {
        std::complex<double> sum;
        for (std::size_t i = 0; i < heard.frames(); ++i)
            sum += std::polar(1.0, 2 * std::numbers::pi * hertz * double(i) / sample_rate) *
                   double(heard.samples[i * 2]);
        return 2 * std::abs(sum) / (0.5 * sample_rate);
    };
    EXPECT_NEAR(strength(440), 0.5, 0.02);
    // Over half a second, 440 and 460 hertz drift apart by exactly ten cycles, so a clean 440 tone
    // leaves almost nothing here.
    EXPECT_LT(strength(460), 0.02);
    EXPECT_EQ(listen(output, 0.1f).peak(), 0);

    stream->push(std::vector(50'000, 0.5f));
    // At 11000 samples a second the stream holds back at most one second, however much is pushed
    // at once.
    EXPECT_EQ(stream->frames_waiting(), 11000u);
    stream.reset();
    // Releasing the stream silences it even though a full second was still waiting.
    EXPECT_EQ(listen(output, 0.1f).peak(), 0);
}

} // namespace
} // namespace vx
