/*
 * Loads the .toml files that lie directly in a folder into one map from effect names to their
 * layers. The constructor does all the reading, and read_layer checks each layer for what the
 * particles later count on. Nothing is added afterwards, so the pointers that find gives, and
 * those that particles keep to single layers, hold as long as the map lives.
 */
#include "engine/graphics/particles/effect_library.h"

#include "engine/data/data_node.h"

namespace vx {
namespace {

// One number stands for the same in every place.
vec2 read_pair(const data_node& field, float fallback) {
    return field.is_list() ? field.vec2() : vec2(field.number(fallback));
}

vec3 read_triple(const data_node& field) {
    return field.is_list() ? field.vec3() : vec3(field.number(0));
}

// A choice is cast to its enum by its place in the list, so both must keep the same order: "flame"
// is second in both, and becomes 1.
effect_layer read_layer(const data_node& from) {
    effect_layer layer{
        .picture =
            particle_picture(from["picture"].choice({"puff", "flame", "glow", "star", "ring", "chunk", "coin",
                                                     "plus", "scorch", "bubble", "foam", "chevron"})),
        .facing = particle_facing(
            from["facing"] ? from["facing"].choice({"camera", "upright", "motion", "flat", "ground"}) : 0),
        .count = from["count"].integer(0),
        .rate = from["rate"].number(0),
        .spacing = from["spacing"].number(0),
        .steady = from["steady"].flag(),
        .is_dust = from["is_dust"].flag(),
        .around_camera = from["around_camera"].number(0),
        .delay = read_pair(from["delay"], 0),
        .life = read_pair(from["life"], 1),
        .offset = from["offset"].vec3({}),
        .scatter = read_triple(from["scatter"]),
        .velocity = from["velocity"].vec3({}),
        .burst = read_triple(from["burst"]),
        .outwards = from["outwards"].number(0),
        .drag = from["drag"].number(0),
        .rise = from["rise"].number(0),
        .size = read_pair(from["size"], 1),
        .variety = from["variety"].number(0),
        .stretch = from["stretch"].number(0),
        .spin = from["spin"].number(0),
        .glow = read_pair(from["glow"], 0),
    };
    for (const auto& each : from["colors"].items())
        layer.colors.push_back(each.color());

    // color_at blends two neighbours and takes the number of colors less 2 as its last key, which
    // would wrap round for a single one.
    if (layer.colors.size() < 2)
        from.fail("needs at least two colors");
    if (layer.count <= 0 && layer.rate <= 0 && layer.spacing <= 0 && !layer.steady)
        from.fail("needs a count, a rate, a spacing or steady");
    // Ages are divided by the life, and a steady layer starts again after life.x, so neither may
    // be 0.
    if (layer.life.x <= 0 || layer.life.y < layer.life.x)
        from.fail("needs a life above 0, the shorter first");
    return layer;
}

} // namespace

effect_library::effect_library(const std::filesystem::path& folder) {
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".toml")
            continue;
        const auto content = data_node::load(file.path());
        for (const auto& effect : content.items()) {
            auto [entry, fresh] = effects.try_emplace(effect.key());
            // All files share one set of names. Without this check a second definition would add
            // its layers to the first.
            if (!fresh)
                effect.fail("is defined twice");
            for (const auto& layer : effect.items())
                entry->second.push_back(read_layer(layer));
        }
        // Comes after the layers, since a field counts as unknown when nothing has read it by
        // then.
        content.reject_unread();
    }
}

const effect_definition* effect_library::find(std::string_view name) const {
    const auto found = effects.find(name);
    return found == effects.end() ? nullptr : &found->second;
}

std::vector<std::string> effect_library::names() const {
    std::vector<std::string> all;
    for (const auto& each : effects)
        all.push_back(each.first);
    return all;
}

} // namespace vx
