/*
 * Paints small pictures from formulas into the square cells of one texture, and tells which cell
 * holds a given picture. Each painter takes a place from -1 to 1 in its cell and returns a texel,
 * which the paint loop turns into bytes. The table of painters sets the order of the cells, and
 * both the loop and the lookup count through it, so they agree as long as both use its variant
 * counts.
 */
#include "desktop/render/particle_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/render/noise.h"
#include "engine/random.h"

namespace vx::particle_atlas {
namespace {

constexpr int cell_side = 96;

struct texel {
    float cover, shade = 1, core = 0;
};

// Falls from 1 to 0 as `value` goes from `full` to `none`.
float fade(float value, float full, float none) {
    return 1 - glm::smoothstep(full, none, value);
}

// A heap of round billows, lit from the top left.
texel puff(vec2 at, unsigned variant) {
    random_source dice(variant + 3);
    const float wisps = cloud_noise(at / 2.f, 4, 3, variant) - 0.5f;
    float inside = -1, weights = 1e-9f, shade = 0;
    for (int i = 0; i < 8; ++i) {
        // Billow 0 sits in the middle and is the largest; the other seven stand around it at
        // uneven angles, so that the heap has no gap at its heart.
        const float turn = float(i) * 0.9f + dice.range(0.f, 0.5f),
                    radius = i == 0 ? 0.58f : dice.range(0.32f, 0.46f);
        const vec2 middle = i == 0 ? vec2(0) : vec2(std::cos(turn), std::sin(turn)) * dice.range(0.3f, 0.48f);
        const vec2 off = (at - middle) / radius;
        // Depth is positive inside a billow. The steep exponent lets the deepest billow rule the
        // shade, yet blends where two are nearly equal: 0.1 more depth weighs about nine times as
        // much.
        const float depth = (1 - glm::length(off)) * radius, weight = std::exp(depth * 22);
        inside = std::max(inside, depth);
        shade += weight * glm::dot(off, vec2(-0.5f, 0.8f));
        weights += weight;
    }
    return {glm::smoothstep(-0.02f, 0.3f, inside + wisps * 0.16f),
            0.87f + shade / weights * 0.13f + glm::dot(at, vec2(-0.1f, 0.17f)) + wisps * 0.1f};
}

// Reuses the puff's outline with a softer edge. Heat fades from the middle and is broken up by
// noise; it serves both as extra shade and as the core.
texel flame(vec2 at, unsigned variant) {
    const texel billows = puff(at, variant + 9);
    const float heat = fade(glm::length(at), 0, 0.8f) * (0.25f + cloud_noise(at / 2.f, 4, 2, variant + 20));
    return {glm::smoothstep(0.f, 0.8f, billows.cover), 0.27f + billows.shade * 0.55f + heat * 0.5f, heat};
}

texel glow(vec2 at, unsigned) {
    const float near = std::max(1 - glm::length(at), 0.f);
    return {near * near * (1.6f - near * 0.6f), 1, near * near * near};
}

texel star(vec2 at, unsigned) {
    // The absolute cosine of 3.5 turns peaks seven times around, which gives seven spikes. It is
    // zero at both ends of atan2's range, so no seam shows on the left.
    const float turn = std::atan2(at.y, at.x), spike = std::pow(std::abs(std::cos(turn * 3.5f)), 5.f);
    const float share = glm::length(at) / (0.42f + spike * (0.42f + 0.14f * std::sin(turn * 3)));
    return {fade(share, 0.3f, 1), 1, fade(share, 0.1f, 0.75f)};
}

texel ring(vec2 at, unsigned) {
    const float radius = glm::length(at);
    return {std::pow(std::min(radius / 0.9f, 1.f), 9.f) * fade(radius, 0.9f, 0.97f), 1,
            fade(std::abs(radius - 0.9f), 0, 0.04f) * 0.5f};
}

texel chunk(vec2 at, unsigned) {
    const float edge =
        std::max({at.x + at.y * 0.4f, -at.x * 1.2f + at.y * 0.7f, -at.y * 1.3f + at.x * 0.3f, -at.x - at.y});
    return {fade(std::max(edge, glm::length(at) * 0.7f), 0.56f, 0.64f), at.x * 0.5f < at.y ? 1 : 0.6f};
}

texel coin(vec2 at, unsigned) {
    const float radius = glm::length(at);
    // Sunk is what lies inside the rim but outside a diamond, so the diamond stands raised. It
    // reaches 0.46 up and about 0.35 sideways.
    const bool sunk = radius < 0.66f && std::abs(at.x) * 1.3f + std::abs(at.y) > 0.46f;
    return {fade(radius, 0.84f, 0.92f), (sunk ? 0.76f : 0.95f) + at.y * 0.06f,
            sunk ? 0 : std::max(at.y - at.x, 0.f) * 0.3f};
}

texel plus(vec2 at, unsigned) {
    const vec2 off = glm::abs(at);
    // Negative inside the cross: the smaller offset limits the width of the arms, the larger one
    // their length.
    const float edge = std::max(std::min(off.x, off.y) - 0.28f, std::max(off.x, off.y) - 0.8f);
    return {fade(edge, 0, 0.08f), 1, fade(edge, -0.16f, -0.04f) * 0.4f};
}

texel scorch(vec2 at, unsigned) {
    // Noise read along a circle depends on direction alone, which draws rays. Normalizing needs a
    // place other than zero; cell_side is even, so no texel's centre falls there.
    const float rays = cloud_noise(glm::normalize(at) * 0.3f, 8, 2, 4),
                blots = cloud_noise(at / 2.f, 8, 3, 5);
    return {fade(glm::length(at) / (0.62f + rays * 0.36f) + (blots - 0.5f) * 0.35f, 0.25f, 1),
            0.6f + blots * 0.4f};
}

texel bubble(vec2 at, unsigned) {
    const float radius = glm::length(at), shine = fade(glm::distance(at, vec2(-0.36f, 0.46f)), 0, 0.34f);
    return {(0.12f + std::pow(radius / 0.94f, 6.f) * 0.85f + shine * 0.35f) * fade(radius, 0.92f, 0.96f), 1,
            shine};
}

texel foam(vec2 at, unsigned variant) {
    // Peaks where the noise passes through 0.5, so the foam forms thin winding lines.
    const float lace = 1 - std::abs(cloud_noise(at / 2.f, 4, 3, variant + 30) - 0.5f) * 5;
    return {glm::smoothstep(0.1f, 1.1f, (0.45f + lace * 0.6f) * fade(glm::length(at), 0.2f, 1.05f))};
}

texel chevron(vec2 at, unsigned) {
    const float edge =
        std::max(std::abs(at.y - 0.3f + std::abs(at.x) * 0.85f) - 0.28f, std::abs(at.x) - 0.72f);
    return {fade(edge, 0, 0.08f), 1, fade(edge, -0.2f, -0.05f) * 0.3f};
}

// In the order of particle_picture.
constexpr struct {
    // A picture takes as many cells in a row as it has variants: puff has 0 to 4, flame 5 to 8,
    // glow 9. The total of 21 must not exceed the square of cells_across.
    texel (*paint)(vec2 at, unsigned variant);
    int variants = 1;
} pictures[] = {{puff, 5}, {flame, 4}, {glow},   {star},   {ring},    {chunk},
                {coin},    {plus},     {scorch}, {bubble}, {foam, 3}, {chevron}};

} // namespace

gl::texture paint() {
    constexpr int side = cell_side * cells_across;
    std::vector<std::array<std::uint8_t, 4>> pixels(side * side);
    const auto byte = [](float value) { return std::uint8_t(glm::clamp(value, 0.f, 1.f) * 255); };
    int cell = 0;
    for (const auto& picture : pictures)
        for (int variant = 0; variant < picture.variants; ++variant, ++cell)
            for (int i = 0; i < cell_side * cell_side; ++i) {
                const glm::ivec2 within{i % cell_side, i / cell_side};
                // With five cells across, cell 7 is in column 2 of row 1, so its first pixel is
                // (192, 96).
                const glm::ivec2 pixel =
                    glm::ivec2(cell % cells_across, cell / cells_across) * cell_side + within;
                const vec2 at = (vec2(within) + 0.5f) / float(cell_side) * 2.f - 1.f;
                const texel made = picture.paint(at, variant);
                // The last fade clears the cover beyond radius 1, which keeps a picture from
                // ending in a hard line at its cell's border.
                pixels[pixel.y * side + pixel.x] = {byte(made.shade), byte(made.core), 0,
                                                    byte(made.cover * fade(glm::length(at), 0.95f, 1))};
            }
    gl::texture atlas({side, side}, gl::format::rgba, pixels.data());
    atlas.make_mipmaps();
    return atlas;
}

int cell_of(particle_picture picture, float luck) {
    int first = 0;
    for (int i = 0; i < int(picture); ++i)
        first += pictures[i].variants;
    // The remainder keeps even a luck of 1 within the variants. For flame, a luck of 0.25 gives 5
    // + 250 % 4, which is cell 7.
    return first + int(luck * 1000) % pictures[int(picture)].variants;
}

} // namespace vx::particle_atlas
