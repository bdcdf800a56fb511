// An upright rectangle in interface units; y grows downwards.
#pragma once

#include <glm/common.hpp>

#include "engine/math.h"

namespace vx::ui {

struct rect {
    vec2 min{}, max{};

    static rect sized(vec2 corner, vec2 size) { return {corner, corner + size}; }
    static rect around(vec2 center, vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    vec2 center() const { return (min + max) / 2.f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }

    // (0, 0) is the top left corner and (1, 1) the bottom right.
    vec2 point(vec2 share) const { return min + size() * share; }
    vec2 share_of(vec2 p) const { return (p - min) / glm::max(size(), vec2(1e-3f)); }

    rect inset(vec2 by) const { return {min + by, max - by}; }
    rect inset(float by) const { return inset(vec2(by)); }
    rect moved(vec2 by) const { return {min + by, max + by}; }
    rect overlap(const rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    // The largest square in the middle.
    rect square() const { return around(center(), vec2(glm::min(width(), height()))); }

    bool operator==(const rect&) const = default;
};

} // namespace vx::ui
