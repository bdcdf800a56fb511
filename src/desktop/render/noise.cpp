/*
 * Hashes lattice points into repeatable pseudo-random numbers and builds two kinds of noise on
 * them: smooth noise summed in octaves, and flat cells. The texture maker samples both over one
 * unit square and packs them into four channels. Since the hash wraps its coordinates, opposite
 * edges meet without a seam.
 */
#include "desktop/render/noise.h"

#include <array>
#include <vector>

namespace vx {
namespace {

// `cells` is a power of two.
float lattice(glm::ivec2 at, int cells, unsigned seed) {
    // The mask wraps coordinates, which makes the noise tile: with 8 cells, 8 hashes like 0 and -1
    // like 7. It works only for powers of two.
    unsigned mixed = unsigned(at.x & (cells - 1)) * 374761393u + unsigned(at.y & (cells - 1)) * 668265263u +
                     seed * 2246822519u;
    mixed = (mixed ^ mixed >> 13) * 1274126177u;
    return float((mixed ^ mixed >> 16) & 0xffff) / 0xffff;
}

// Slopes at the lattice points, not values, so that the grid does not show.
float slope_noise(vec2 at, int cells, unsigned seed) {
    const vec2 scaled = at * float(cells), within = glm::fract(scaled);
    const vec2 share = within * within * (3.f - 2.f * within);
    const auto from = [&](int x, int y) {
        const glm::ivec2 corner = glm::ivec2(glm::floor(scaled)) + glm::ivec2(x, y);
        const vec2 slope{lattice(corner, cells, seed), lattice(corner, cells, seed + 77)};
        return glm::dot(slope * 2.f - 1.f, within - vec2(x, y));
    };
    return glm::mix(glm::mix(from(0, 0), from(1, 0), share.x), glm::mix(from(0, 1), from(1, 1), share.x),
                    share.y);
}

float cell_noise(vec2 at, int cells) {
    const vec2 scaled = at * float(cells);
    float nearest = 9, value = 0;
    for (int i = 0; i < 9; ++i) {
        // The nearest point may lie in a neighbouring cell, hence the search of three by three.
        const glm::ivec2 cell = glm::ivec2(scaled) + glm::ivec2(i % 3 - 1, i / 3 - 1);
        const float gap =
            glm::distance(scaled, vec2(cell) + vec2(lattice(cell, cells, 5), lattice(cell, cells, 6)));
        if (gap < nearest) {
            nearest = gap;
            value = lattice(cell, cells, 7);
        }
    }
    return value;
}

} // namespace

float cloud_noise(vec2 at, int cells, int octaves, unsigned seed) {
    // Slope noise swings around zero, so the sum starts in the middle. The shift per octave keeps
    // their lattice points, where slope noise is zero, from coinciding.
    float sum = 0.5f;
    for (int i = 0; i < octaves; ++i)
        sum += slope_noise(at + 0.137f * float(i), cells << i, seed + i) * 0.85f / float(1 << i);
    return glm::clamp(sum, 0.f, 1.f);
}

gl::texture make_noise_texture() {
    constexpr int side = 256;
    std::vector<std::array<std::uint8_t, 4>> pixels;
    const auto byte = [](float value) { return std::uint8_t(value * 255); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const vec2 at = vec2(x, y) / float(side);
            pixels.push_back({byte(cloud_noise(at, 8, 3, 1)), byte(cloud_noise(at, 16, 3, 11)),
                              byte(cell_noise(at, 8)), byte(cloud_noise(at, 64, 2, 21))});
        }
    gl::texture made({side, side}, gl::format::rgba, pixels.data());
    made.repeat();
    made.make_mipmaps();
    return made;
}

} // namespace vx
