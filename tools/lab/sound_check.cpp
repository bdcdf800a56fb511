// sounds: synthesises and measures every sound, and writes them out to be heard and looked at.

#include <complex>
#include <fstream>
#include <numbers>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "desktop/gl/snapshot.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/synthesizer.h"
#include "engine/data/data_node.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

constexpr glm::ivec2 tile_size{236, 116};
constexpr int tile_gap = 4, tiles_across = 8;

// Writes a 44-byte header and then the samples as 16-bit whole numbers, with the channels
// interleaved as they are in the clip.
void save_wav(const clip& sound, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::size_t value, int bytes) {
        // Lowest byte first, as WAV wants. A negative sample wraps to its two's complement when it
        // becomes a `size_t`: -0.5 rounds to -16384 and is written as 00 C0.
        for (int i = 0; i < bytes; ++i)
            out.put(char(value >> 8 * i));
    };
    out << "RIFF";
    // The size counts what follows this field: 36 more bytes of header, and two for each sample.
    put(36 + sound.samples.size() * 2, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2); // whole-number samples
    put(sound.channels, 2);
    put(sample_rate, 4);
    put(sample_rate * sound.channels * 2, 4);
    put(sound.channels * 2, 2);
    put(16, 2);
    out << "data";
    put(sound.samples.size() * 2, 4);
    for (const float sample : sound.samples)
        put(std::lround(sample * 32767), 2);
    // Writes are buffered, so a full disk may show only at the flush.
    if (!out.flush())
        throw std::runtime_error("Cannot write " + file.string());
}

// In decibels. The window spans a fixed number of waves, so that every octave is equally sharp.
float level_at(const clip& sound, std::size_t centre, float hertz) {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    // Twelve waves to each side. Below a hundredth of the sample rate the cap of 1200 frames takes
    // over, which bounds the work for each pixel.
    const int reach = std::min(int(12 * sample_rate / hertz), 1200);
    const auto step = std::polar(1.f, turn * hertz / sample_rate);
    std::complex<float> sum, phase = 1;
    // The phase turns even for frames outside the sound, to keep step with `i`. Before the start,
    // `centre + i` wraps to a huge number, so one comparison covers both ends.
    for (int i = -reach; i <= reach; ++i, phase *= step)
        if (const std::size_t frame = centre + i; frame < sound.frames()) {
            const float edge = 1 - float(i * i) / float(reach * reach);
            sum += phase * (sound.samples[frame * sound.channels] * edge * edge);
        }
    // The small term keeps the logarithm finite: silence gives -180 dB.
    return 20 * std::log10(2 * std::abs(sum) / float(reach) + 1e-9f);
}

// Time runs to the right, and pitch upwards from 40 Hz to 12 kHz.
gl::snapshot spectrogram(const clip& sound) {
    auto picture = gl::snapshot::blank(tile_size);
    auto pixel = picture.rgb.begin();
    for (int y = 0; y < tile_size.y; ++y)
        for (int x = 0; x < tile_size.x; ++x) {
            // Equal steps down the tile are equal ratios of pitch: the top row is 12 kHz, and row
            // 58, halfway, about 693 Hz.
            const float hertz = 12000 * std::pow(40.f / 12000, float(y) / tile_size.y);
            // -80 dB gives a heat of 0 and -15 dB a heat of 1.
            const float heat = (level_at(sound, sound.frames() * x / tile_size.x, hertz) + 80) / 65;
            // Red, green and blue in turn. Heat 0 is a dark blue, 0.3 a purple and 1 a full
            // yellow.
            for (const float shade : {heat * 1.8f - 0.2f, heat * 2 - 1, 0.45f - std::abs(heat - 0.3f)})
                *pixel++ = std::uint8_t(255 * std::clamp(shade, 0.f, 1.f));
        }
    return picture;
}

void check_sounds(const std::filesystem::path& folder) {
    const auto library = sound_library::load(data_folder() / "sounds");
    const int total = int(library.effects.size() + library.music.size());
    // Rows are rounded up: 8 sounds take one row and 9 take two.
    auto sheet = gl::snapshot::blank((tile_size + tile_gap) *
                                     glm::ivec2(tiles_across, (total - 1) / tiles_across + 1));
    if (!folder.empty())
        std::filesystem::create_directories(folder);

    int done = 0;
    float highest_peak = 0;
    // Only `make` runs between the two clock readings, so measuring and saving are left out of the
    // time, which is CPU time.
    const auto examine = [&](const std::string& name, auto make) {
        const auto start = std::clock();
        const clip sound = make();
        const double milliseconds = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        fmt::print("{:2} {:16} {:5.1f} s  {:5.1f} dB  peak {:.2f}  made in {:3.0f} ms\n", done, name,
                   double(sound.frames()) / sample_rate, sound.loudness(), sound.peak(), milliseconds);
        highest_peak = std::max(highest_peak, sound.peak());
        if (!folder.empty()) {
            save_wav(sound, folder / (name + ".wav"));
            sheet.paste(spectrogram(sound),
                        (tile_size + tile_gap) * glm::ivec2(done % tiles_across, done / tiles_across));
        }
        // Numbers both the printed line and the tile, with music following on from the effects:
        // number 9 goes to the second column of the second row.
        ++done;
        return milliseconds;
    };

    double all_effects = 0, slowest_piece = 0;
    for (const auto& effect : library.effects)
        all_effects += examine(effect.first, [&] { return synthesize(effect.second); });
    for (const auto& piece : library.music)
        slowest_piece = std::max(slowest_piece, examine(piece.first, [&] { return piece.second.perform(); }));
    if (!folder.empty())
        sheet.save_png(folder / "spectrograms.png");
    fmt::print(
        R"({{"effects":{},"pieces":{},"highest_peak":{:.2f},"all_effects_ms":{:.0f},"slowest_piece_ms":{:.0f}}})"
        "\n",
        library.effects.size(), library.music.size(), highest_peak, all_effects, slowest_piece);
}

} // namespace

void add_sound_check(CLI::App& lab) {
    const auto folder = std::make_shared<std::filesystem::path>();
    auto* command = lab.add_subcommand("sounds", "Synthesises and measures every sound");
    command->add_option("--out", *folder, "Writes WAV files and a sheet of spectrograms here")
        ->type_name("DIR");
    // The copied pointer keeps the path alive until parsing has filled it; without `--out` it
    // stays empty and nothing is written.
    command->callback([folder] { check_sounds(*folder); });
}

} // namespace vx::lab
