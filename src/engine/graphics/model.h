// A model: one mesh whose vertices belong to named, movable parts, with anchors, animations and skins.
// Models are read-only and shared; a model_view places one in a scene. A model stands on y = 0, faces +z.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace vx {

// Where a vertex takes its colour from. For all but `fixed`, the vertex colour multiplies that colour.
enum class paint : std::uint8_t {
    fixed,
    primary,   // the skin's main colour, under its pattern
    secondary, // the skin's second colour
    trim,      // the owner's colour
    glow,      // its own colour, unlit, and it blooms
    glass,     // its own colour, with a sharp highlight
    terrain,   // its own colour, with the ground's fine tonal variation
};

// Triangles wind so that cross(b - a, c - a) points outwards.
struct vertex {
    vec3 position{}; // in the model's space, with every part at rest
    vec3 normal = axis::up;
    std::array<std::uint8_t, 4> rgba{255, 255, 255, 255};
    vx::paint paint = paint::fixed;
    std::uint8_t part = 0;
};

struct mesh {
    std::vector<vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// At rest a part's axes are the model's. Part 0 is the body; a parent comes before its children.
struct model_part {
    std::string name;
    int parent = -1;
    vec3 pivot{}; // in the model's space
};

// A named pose that moves with its part: a muzzle, a door, a parking place.
struct model_anchor {
    std::string name;
    int part = 0;
    pose rest; // in the model's space
};

// Parts move from key to key along straight lines.
struct model_animation {
    struct key {
        float time = 0;
        vec3 offset{};
        vec3 angles{}; // pitch, yaw, roll
    };
    struct track {
        int part = 0;
        std::vector<key> keys;
    };

    std::string name;
    float length = 1;
    bool loops = false;
    std::vector<track> tracks;
};

// The procedural texture that is laid over the primary paint.
enum class pattern : std::uint8_t { plain, blotches, splinter, stripes, digital };

struct skin {
    std::string name; // shown to the player
    color primary = rgb(0x8a8f78), secondary = rgb(0x4b4f45);
    vx::pattern pattern = pattern::plain;
};

struct model {
    std::string id;
    vx::mesh mesh;
    std::vector<model_part> parts{{"body"}};
    std::vector<model_anchor> anchors;
    // A view plays the one named "idle" by itself: radar dishes, pumps.
    std::vector<model_animation> animations;
    std::vector<skin> skins{{}};
    // The solid body, which is also the object's collider: no barrels, rotors or aerials.
    box bounds;

    // -1 when there is none.
    int find_part(std::string_view name) const;
    const model_anchor* find_anchor(std::string_view name) const;
    // The anchors prefix0, prefix1 and so on, up to the first that is missing.
    std::vector<const model_anchor*> anchor_series(std::string_view prefix) const;
    const model_animation* find_animation(std::string_view name) const;
};

using model_ptr = std::shared_ptr<const model>;

} // namespace vx
