/*
 * Looks up a model's parts, anchors and animations by name, in order, so the first of two equal
 * names wins.
 */
#include "engine/graphics/model.h"

namespace vx {
namespace {

template <class T>
const T* find_named(const std::vector<T>& all, std::string_view name) {
    // The pointer leads into the vector itself, which lets `find_part` subtract its way to an
    // index.
    for (const T& each : all)
        if (each.name == name)
            return &each;
    return nullptr;
}

} // namespace

int model::find_part(std::string_view name) const {
    const auto* found = find_named(parts, name);
    return found ? int(found - parts.data()) : -1;
}

const model_anchor* model::find_anchor(std::string_view name) const {
    return find_named(anchors, name);
}

std::vector<const model_anchor*> model::anchor_series(std::string_view prefix) const {
    std::vector<const model_anchor*> series;
    // The count so far is the next number: with 0, 1 and 3 present, the series holds two.
    while (const auto* next = find_anchor(std::string(prefix) + std::to_string(series.size())))
        series.push_back(next);
    return series;
}

const model_animation* model::find_animation(std::string_view name) const {
    return find_named(animations, name);
}

} // namespace vx
