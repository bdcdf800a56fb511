// The distance to the edge of a shape, sampled on a grid: negative inside it. Points are (x, z).
#pragma once

#include "core/map/map_definition.h"

namespace vx {

// A line of changing width: each point is x, z and a radius. A single point is a disc.
using stroke = std::vector<vec3>;

class distance_field {
public:
    static constexpr float spacing = 2;
    // Greater distances read as this.
    static constexpr float far = 36;

    explicit distance_field(map_bounds covered);

    void add(const stroke& shape);
    void cut(const stroke& shape);
    // Calls change(point, distance&) for every sample.
    template <class Change>
    void each(Change&& change) {
        for (int z = 0; z < samples.y; ++z)
            for (int x = 0; x < samples.x; ++x)
                change(low + vec2(x, z) * spacing, distances[z * samples.x + x]);
    }

    float at(vec2 point) const {
        const vec2 on_grid = glm::clamp((point - low) / spacing, vec2(0), vec2(samples) - 1.001f);
        const glm::ivec2 cell(on_grid);
        const vec2 share = on_grid - vec2(cell);
        const float *row = &distances[cell.y * samples.x + cell.x], *next = row + samples.x;
        return glm::mix(glm::mix(row[0], row[1], share.x), glm::mix(next[0], next[1], share.x), share.y);
    }
    // The unit vector that leads out of the shape, judged over `reach` each way; zero far from its edge.
    vec2 outwards(vec2 point, float reach) const;

private:
    void stamp(const stroke& shape, float sign);

    vec2 low;
    glm::ivec2 samples;
    std::vector<float> distances;
};

} // namespace vx
